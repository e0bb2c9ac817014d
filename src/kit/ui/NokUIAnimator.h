#pragma once
// Moves, scales and tints one interface image between the states a designer lays out, each
// with its own duration and ease, and shows or hides the object per state. Animators are
// addressed by name: SetState sends every animator of a name to a state, SetDefault puts them
// back at state 0 at once (the main controller does both when it shows a screen).
//
// In a state, pos (-1, -1), scale (-1, -1, -1) and color (0, 0, 0, 0) mean "leave this as it
// is" for a change into the state; each is recognised within the engine's vector tolerance.
// The state-0 look (SetDefault, the first enable) takes state 0's values as they are.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Reflection.h"
#include "platform/rx/ReactivePropertyField.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

class NokUIAnimator : public Component {
  GLASSFUL_COMPONENT(NokUIAnimator)
 public:
  struct State {
    float time = TIME_DEFAULT;
    Vector2 pos{-1, -1};
    Vector3 scale{1, 1, 1};
    Color color = Color::White();
    tween::Ease ease = tween::Ease::Unset;
    bool active = true;
    Vector3 posWorld{};

    State() = default;
    State(float time_, Vector2 pos_, Vector3 scale_, Color color_, tween::Ease ease_, bool active_,
          Vector3 posWorld_)
        : time(time_), pos(pos_), scale(scale_), color(color_), ease(ease_), active(active_), posWorld(posWorld_) {}

    void Fields(FieldVisitor& v) {
      v("time", time);
      v("pos", pos);
      v("scale", scale);
      v("color", color);
      v("ease", ease);
      v("active", active);
      v("posWorld", posWorld);
    }
  };

  static constexpr float TIME_DEFAULT = 0.5f;

  bool isScene = true;
  bool isDefualt = false;
  std::string nameAnimator;
  std::vector<State> stateList;
  rx::ReactiveProperty<int> state{0};
  Ref<Image> image;
  Ref<RectTransform> rectTrans;
  tween::TweenHandle posTween, scaleTween, colorTween;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override { Init(); }

  void Init();
  // The state-0 look at once: position, scale and colour of stateList[0] as they are, then
  // state := 0. False (logged) when there is no state 0.
  bool SetDefaultAnimation();
  // Animates into state x; run for every value of `state`.
  void Animation(int x);

  static void SetState(const std::string& nameAnimator, int stateAnimator);
  static void SetDefault(const std::string& nameAnim);

  // The marker tests: within the engine's vector tolerance of "leave as it is".
  static bool IsNoMove(Vector2 pos);
  static bool IsNoScale(Vector3 scale);
  static bool IsNoTint(Color color);

 private:
  const State* Entry(int index) const;
  void ApplyLook(const State& s);
  void HideIfCurrentStateInactive();
};
