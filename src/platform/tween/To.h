#pragma once
// Tweens of any value that a getter reads and a setter writes.
//
// `owner` decides the lifetime: once the owner is destroyed the tween ends silently, and
// the getter and setter are never called after that, so they may capture raw pointers to
// the owner or anything it owns. Without an owner the tween lives until it ends or is
// killed, and its callables must stay valid that long. `tween::Kill(owner)` ends every tween
// of that owner.
#include <functional>

#include "platform/engine/Math.h"
#include "platform/tween/TweenHandle.h"

class Object;

namespace tween {

TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
               Object* owner = nullptr);
TweenHandle To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration,
               Object* owner = nullptr);
TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration,
               Object* owner = nullptr);
TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration,
               Object* owner = nullptr);

}  // namespace tween
