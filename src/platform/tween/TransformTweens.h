#pragma once
// Tweens of transforms: moves, rotations, scales and anchored positions. The transform is
// the tween's target: destroying it (or its object) ends the tween silently, and
// tween::Kill(transform) or tween::Kill(gameObject) ends its tweens.
//
// A null transform is refused with a logged warning and a dead handle.
#include "platform/engine/Math.h"
#include "platform/tween/TweenHandle.h"

class Transform;
class RectTransform;

namespace tween {

// Fast: each Euler angle takes the shortest way to the end orientation (350 -> 10 passes 0),
// never turning more than 180 degrees. FastBeyond360: the angles are tweened as numbers, so
// whole turns count: relative 720 about z makes two full turns.
enum class RotateMode { Fast, FastBeyond360 };

// World position; the per-axis forms change that axis only.
TweenHandle Move(Transform* transform, Vector3 end, float duration);
TweenHandle MoveX(Transform* transform, float end, float duration);
TweenHandle MoveY(Transform* transform, float end, float duration);
TweenHandle MoveZ(Transform* transform, float end, float duration);

// Position relative to the parent.
TweenHandle MoveLocal(Transform* transform, Vector3 end, float duration);
TweenHandle MoveLocalX(Transform* transform, float end, float duration);
TweenHandle MoveLocalY(Transform* transform, float end, float duration);
TweenHandle MoveLocalZ(Transform* transform, float end, float duration);

// The anchored position of an interface rectangle.
TweenHandle AnchorPos(RectTransform* rect, Vector2 end, float duration);

// Euler angles in degrees, world or local.
TweenHandle Rotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle RotateLocal(Transform* transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);

// Local scale; the float form scales all three axes alike, the per-axis forms one axis.
TweenHandle Scale(Transform* transform, Vector3 end, float duration);
TweenHandle Scale(Transform* transform, float end, float duration);
TweenHandle ScaleX(Transform* transform, float end, float duration);
TweenHandle ScaleY(Transform* transform, float end, float duration);
TweenHandle ScaleZ(Transform* transform, float end, float duration);

}  // namespace tween
