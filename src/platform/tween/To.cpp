/*
 * Starts tweens that work through a caller's getter and setter. The typed overloads differ only in
 * value type: each moves its callables into one template, which turns away empty ones and hands
 * the rest to the tween driver layer.
 */
#include "platform/tween/To.h"

#include "platform/engine/Log.h"
#include "platform/tween/TweenDriver.h"

namespace tween {

namespace {

template <class T>
TweenHandle StartGeneric(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                         Object* owner) {
  // Calling an empty std::function throws std::bad_function_call, so a missing callable is caught
  // here, before a tween is started; the caller then gets a default handle and a logged warning.
  if (!getter || !setter) {
    Log::Warning("tween: To needs both a getter and a setter");
    return {};
  }
  return detail::StartValue(owner, std::move(getter), std::move(setter), end, duration);
}

}  // namespace

TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
               Object* owner) {
  return StartGeneric(std::move(getter), std::move(setter), end, duration, owner);
}

TweenHandle To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration,
               Object* owner) {
  return StartGeneric(std::move(getter), std::move(setter), end, duration, owner);
}

TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration,
               Object* owner) {
  return StartGeneric(std::move(getter), std::move(setter), end, duration, owner);
}

TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration,
               Object* owner) {
  return StartGeneric(std::move(getter), std::move(setter), end, duration, owner);
}

}  // namespace tween
