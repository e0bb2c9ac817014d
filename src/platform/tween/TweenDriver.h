#pragma once
// The typed half of a tween: reads the start value and writes eased values. The manager
// (TweenManager.cpp) owns the timing and knows nothing of value types.
//
// A driver is made once, when its tween is made, and never allocates afterwards. Drivers
// come from a pool of fixed-size blocks that is reused as tweens end, so a game that starts
// short moves every few frames does not touch the heap once the pool has grown.
#include <cstddef>
#include <memory>
#include <utility>

#include "platform/engine/Math.h"
#include "platform/tween/TweenHandle.h"

class Object;

namespace tween::detail {

class Driver {
 public:
  virtual ~Driver() = default;

  // Blocks of the driver pool; a driver larger than a block goes to the heap.
  static constexpr std::size_t kBlockSize = 192;
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size);

  // Reads the start value when the tween starts; with `relative` the end is start + end.
  virtual void Capture(bool relative) = 0;
  // Writes the value at eased progress `eased` (0 start, 1 end, may overshoot).
  virtual void Apply(float eased) = 0;
};

// Registers a new tween. While `owner` is given it decides the lifetime: once it is
// destroyed the tween ends silently, and the driver is never called after that.
// A null driver or a negative duration is refused with a logged warning (dead handle).
TweenHandle Start(Object* owner, std::unique_ptr<Driver> driver, float duration);

// Interpolation that lands exactly on `b` at 1, for every value type a tween can drive.
inline float Interpolate(float a, float b, float t) { return t == 1.f ? b : a + (b - a) * t; }
inline Vector2 Interpolate(Vector2 a, Vector2 b, float t) { return t == 1.f ? b : a + (b - a) * t; }
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) { return t == 1.f ? b : a + (b - a) * t; }
inline Color Interpolate(Color a, Color b, float t) { return t == 1.f ? b : Color::Lerp(a, b, t); }

inline float Offset(float a, float b) { return a + b; }
inline Vector2 Offset(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 Offset(Vector3 a, Vector3 b) { return a + b; }
inline Color Offset(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// A value read by `get` and written by `set` (any callables: lambdas, std::function).
template <class T, class Get, class Set>
class ValueDriver final : public Driver {
 public:
  ValueDriver(Get get, Set set, T end) : get_(std::move(get)), set_(std::move(set)), target_(end) {}
  void Capture(bool relative) override {
    start_ = get_();
    end_ = relative ? Offset(start_, target_) : target_;
  }
  void Apply(float eased) override { set_(Interpolate(start_, end_, eased)); }

 private:
  Get get_;
  Set set_;
  T target_;  // as given: absolute, or the offset in relative mode
  T start_{};
  T end_{};
};

template <class T, class Get, class Set>
TweenHandle StartValue(Object* owner, Get get, Set set, T end, float duration) {
  return Start(owner, std::make_unique<ValueDriver<T, Get, Set>>(std::move(get), std::move(set), end), duration);
}

}  // namespace tween::detail
