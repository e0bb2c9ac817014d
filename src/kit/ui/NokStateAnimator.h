#pragma once
// Poses an object's transform from a continuous number along a list of poses: 2 shows pose 2,
// 2.25 a quarter of the way from pose 2 to pose 3. Positions, Euler angles and scales are
// blended separately (the angles as numbers, so 0 -> 270 passes 135). The number can be
// animated, and animators are addressed by `nameObj`.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"
#include "platform/rx/ReactivePropertyField.h"
#include "platform/tween/Tween.h"

class NokStateAnimator : public Component {
  GLASSFUL_COMPONENT(NokStateAnimator)
 public:
  struct State {
    Vector3 pos{};
    Vector3 rot{};  // Euler angles in degrees
    Vector3 scale{1, 1, 1};

    State() = default;
    State(Vector3 pos_, Vector3 rot_, Vector3 scale_) : pos(pos_), rot(rot_), scale(scale_) {}

    void Fields(FieldVisitor& v) {
      v("pos", pos);
      v("rot", rot);
      v("scale", scale);
    }
  };

  bool isScene = true;
  std::string nameObj;
  std::vector<State> stateList;
  rx::ReactiveProperty<float> stateValue{0.f};

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override { Change(); }

  // Poses the transform from stateValue; values outside 0 .. count - 1 (exclusive) do nothing.
  void Change();
  // Animates stateValue from `start` (or from where it stands, with isCurrentPos) to `end`,
  // replacing the running animation without completing it.
  void TweenAnimator(float time, float start, float end, tween::Ease easy, bool isCurrentPos);

  // These two reach only animators whose object is active in the hierarchy.
  static void SetStateValue(const std::string& nameAnim, float valueAnim);
  static void PlayAnima(const std::string& nameAnim, float time, float start, float end, tween::Ease easy,
                        bool isCurrentPos);
  // The first animator of the name, active or not; null when none has it.
  static NokStateAnimator* FindAnimator(const std::string& nameAnim);

 private:
  tween::TweenHandle mainTween;
};
