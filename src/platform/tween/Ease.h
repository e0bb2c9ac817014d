#pragma once
// Easing curves: the standard Penner set, each mapping progress 0..1 to eased progress
// (0 -> 0 and 1 -> 1 exactly; Back and Elastic overshoot in between).
//
// The numbers are stable because scene files store an ease as its number; they follow the
// numbering designers know from common tween libraries. `Unset` stands for "no ease named"
// and means the project-wide default ease.
namespace tween {

enum class Ease {
  Unset = 0,
  Linear = 1,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// The last ease kind, for code that walks every kind.
inline constexpr Ease kLastEase = Ease::InOutBounce;

// Eased progress for `t`, clamped to 0..1 first. `Unset` and unknown values use DefaultEase().
float Evaluate(Ease ease, float t);

// The ease of every tween that names none. Starts as OutQuad.
Ease DefaultEase();
// Changes the default for tweens made from now on; `Unset` restores OutQuad.
void SetDefaultEase(Ease ease);

}  // namespace tween
