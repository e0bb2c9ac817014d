/*
 * Builds the tweens that move, turn and scale transforms. The public functions choose the space
 * and the axis, and a shared helper refuses null and registers the tween with the transform as its
 * owner. Positions and scales go through detail::StartValue with a getter and a setter; rotations
 * need their own driver, because the path between two angles depends on the mode. Nothing is read
 * from the transform while a tween is being made; that waits until the driver's Capture.
 */
#include "platform/tween/TransformTweens.h"

#include <memory>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenDriver.h"

// The getters and setters below hold raw transform pointers: the transform is the tween's
// owner, and the manager never calls them once it is destroyed.
namespace tween {

namespace {

// Returns true when the caller must stop and hand back an empty handle. It has to run before the
// tween is made, since the getters and setters dereference the pointer unchecked. `what` completes
// the log sentence, as in "tween: a move without a transform".
bool Refuse(const void* target, const char* what) {
  if (target) return false;
  Log::Warning(std::string("tween: ") + what + " without a transform");
  return true;
}

enum class Space { World, Local };

Vector3 PositionOf(const Transform* t, Space space) {
  return space == Space::World ? t->position() : t->localPosition();
}

// Must use the same space as the PositionOf call it is paired with; a start read in one space and
// written in the other would make the transform jump.
void SetPositionOf(Transform* t, Space space, Vector3 p) {
  if (space == Space::World) {
    t->SetPosition(p);
  } else {
    t->SetLocalPosition(p);
  }
}

// Writes the whole vector at each step, so it overrides changes made to any axis in between.
// MoveAxis leaves the other two alone.
TweenHandle MoveIn(Transform* t, Space space, Vector3 end, float duration) {
  if (Refuse(t, "a move")) return {};
  return detail::StartValue(
      t, [t, space] { return PositionOf(t, space); }, [t, space](Vector3 p) { SetPositionOf(t, space, p); }, end,
      duration);
}

template <float Vector3::*Axis>
TweenHandle MoveAxis(Transform* t, Space space, float end, float duration) {
  if (Refuse(t, "a move")) return {};
  return detail::StartValue(
      t, [t, space] { return PositionOf(t, space).*Axis; },
      [t, space](float v) {
        if (space == Space::Local) {
          t->SetLocalPositionAxis(Axis, v);
          return;
        }
        // Reads the position afresh at each step and replaces one component, so tweens of
        // different axes can run side by side: with x at 5, a position of (1, 2, 3) becomes (5, 2,
        // 3).
        Vector3 p = t->position();
        p.*Axis = v;
        t->SetPosition(p);
      },
      end, duration);
}

template <float Vector3::*Axis>
TweenHandle ScaleAxis(Transform* t, float end, float duration) {
  if (Refuse(t, "a scale")) return {};
  return detail::StartValue(
      t, [t] { return t->localScale().*Axis; },
      [t](float v) {
        // The current scale is read again here for the same reason as in MoveAxis: a value kept
        // from the start would undo changes to the other axes.
        Vector3 s = t->localScale();
        s.*Axis = v;
        t->SetLocalScale(s);
      },
      end, duration);
}

// Rotations tween Euler angles: the start angles are read when the tween starts, and the
// way to the end is fixed then by the mode.
class RotationDriver final : public detail::Driver {
 public:
  RotationDriver(Transform* t, Space space, Vector3 end, RotateMode mode)
      : transform_(t), space_(space), target_(end), mode_(mode) {}

  // Must run before Apply, which works only from the start and the turn fixed here. Later changes
  // to the transform's rotation do not alter the path.
  void Capture(bool relative) override {
    start_ = space_ == Space::World ? transform_->eulerAngles() : transform_->localEulerAngles();
    const Vector3 end = relative ? start_ + target_ : target_;
    // From 350 to 10 the turn is +20, ending at 370, the same orientation as 10. Whole turns
    // vanish: a relative 720 becomes a turn of 0.
    if (mode_ == RotateMode::Fast) {
      turn_ = {Math::DeltaAngle(start_.x, end.x), Math::DeltaAngle(start_.y, end.y),
               Math::DeltaAngle(start_.z, end.z)};
    } else {
      // Plain subtraction keeps the sign and whole turns: 350 to 10 goes back by 340, and a
      // relative 720 stays 720.
      turn_ = end - start_;
    }
  }

  void Apply(float eased) override {
    // Computed from the start angles each time, not added to the current rotation, so rounding
    // errors do not build up. An eased value above 1 turns past the end.
    const Quaternion q = Quaternion::Euler(start_ + turn_ * eased);
    if (space_ == Space::World) {
      transform_->SetRotation(q);
    } else {
      transform_->SetLocalRotation(q);
    }
  }

 private:
  // Not owned; RotateIn passes the same transform as the tween's owner, which bounds how long this
  // pointer is used.
  Transform* transform_;
  Space space_;
  Vector3 target_;  // as given: absolute angles, or the turn in relative mode
  RotateMode mode_;
  Vector3 start_{};
  // Signed degrees per axis from the start to the end, set by Capture.
  Vector3 turn_{};
};

TweenHandle RotateIn(Transform* t, Space space, Vector3 end, float duration, RotateMode mode) {
  if (Refuse(t, "a rotation")) return {};
  return detail::Start(t, std::make_unique<RotationDriver>(t, space, end, mode), duration);
}

}  // namespace

TweenHandle Move(Transform* t, Vector3 end, float duration) { return MoveIn(t, Space::World, end, duration); }
TweenHandle MoveX(Transform* t, float end, float duration) {
  return MoveAxis<&Vector3::x>(t, Space::World, end, duration);
}
TweenHandle MoveY(Transform* t, float end, float duration) {
  return MoveAxis<&Vector3::y>(t, Space::World, end, duration);
}
TweenHandle MoveZ(Transform* t, float end, float duration) {
  return MoveAxis<&Vector3::z>(t, Space::World, end, duration);
}

TweenHandle MoveLocal(Transform* t, Vector3 end, float duration) { return MoveIn(t, Space::Local, end, duration); }
TweenHandle MoveLocalX(Transform* t, float end, float duration) {
  return MoveAxis<&Vector3::x>(t, Space::Local, end, duration);
}
TweenHandle MoveLocalY(Transform* t, float end, float duration) {
  return MoveAxis<&Vector3::y>(t, Space::Local, end, duration);
}
TweenHandle MoveLocalZ(Transform* t, float end, float duration) {
  return MoveAxis<&Vector3::z>(t, Space::Local, end, duration);
}

// The value type is Vector2 here, deduced from `end`, so the getter and setter must both work in
// Vector2.
TweenHandle AnchorPos(RectTransform* r, Vector2 end, float duration) {
  if (Refuse(r, "an anchored move")) return {};
  return detail::StartValue(
      r, [r] { return r->anchoredPosition; }, [r](Vector2 p) { r->anchoredPosition = p; }, end, duration);
}

TweenHandle Rotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
  return RotateIn(t, Space::World, endEuler, duration, mode);
}
TweenHandle RotateLocal(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
  return RotateIn(t, Space::Local, endEuler, duration, mode);
}

TweenHandle Scale(Transform* t, Vector3 end, float duration) {
  if (Refuse(t, "a scale")) return {};
  return detail::StartValue(
      t, [t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, end, duration);
}
// Only the end is uniform. Each axis covers its own distance, so (1, 2, 1) scaled to 3 passes (2,
// 2.5, 2) at eased 0.5. The null check is left to the vector form.
TweenHandle Scale(Transform* t, float end, float duration) { return Scale(t, Vector3{end, end, end}, duration); }
TweenHandle ScaleX(Transform* t, float end, float duration) { return ScaleAxis<&Vector3::x>(t, end, duration); }
TweenHandle ScaleY(Transform* t, float end, float duration) { return ScaleAxis<&Vector3::y>(t, end, duration); }
TweenHandle ScaleZ(Transform* t, float end, float duration) { return ScaleAxis<&Vector3::z>(t, end, duration); }

}  // namespace tween
