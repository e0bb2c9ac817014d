/*
 * Maps an ease kind and a progress value to eased progress. Evaluate settles the two ends and
 * replaces an unknown kind with the shared default; Curve then hands on to the helper for that
 * family. The helpers are written for progress strictly between 0 and 1 and take their in-out
 * branch for whatever kind is neither in nor out, so they depend on both steps having run first.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace tween {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Ease kInitialDefault = Ease::OutQuad;
// Holds a known kind at all times, because SetDefaultEase filters what it stores; Evaluate passes
// it to Curve without a second check.
Ease g_defaultEase = kInitialDefault;

// Penner's constants: the Back overshoot (10 %), its in-out variant, and the Elastic periods
// (0.3 of the duration, 0.45 for in-out) written as angular factors.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

float Pow(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

// The power curves share one shape: t^n, its mirror, and the two joined at the middle.
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1 - Pow(1 - t, n); }
// The factor 2^(n-1) makes the halves meet at 0.5: for n = 2 the first gives 2 * 0.25 and the
// second 1 - 1/2. At t = 0.75 the result is 1 - 0.25/2 = 0.875.
float InOutPow(float t, int n) {
  return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2;
}

// Four parabolas of equal steepness. Each later one is shifted to its own centre and lifted so
// that it equals 1 at both edges, which keeps the curve unbroken: at t = 1/d the first gives n/d²
// = 1, and the second 0.25 + 0.75 = 1. Changing one constant alone opens a gap.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Sine(Ease e, float t) {
  switch (e) {
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    default: return -(std::cos(kPi * t) - 1) / 2;
  }
}

// The formulas miss the exact ends: InExpo at 0 would give 2^-10, about 0.001. Evaluate answers
// for 0 and 1 itself, so that remainder does not show.
float Expo(Ease e, float t) {
  switch (e) {
    case Ease::InExpo: return std::exp2(10 * t - 10);
    case Ease::OutExpo: return 1 - std::exp2(-10 * t);
    default: return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
  }
}

// Progress outside 0..1 would make the square roots negative and the result NaN; the range check
// in Evaluate prevents that.
float Circ(Ease e, float t) {
  switch (e) {
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    default:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
  }
}

float Elastic(Ease e, float t) {
  switch (e) {
    case Ease::InElastic: return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
    case Ease::OutElastic: return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1;
    // At t = 0.5 the power is 1 and the sine is -1, so both branches give 0.5.
    default:
      return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                      : std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut) / 2 + 1;
  }
}

// InBack dips below 0 before it rises (about -0.088 at t = 0.5), and OutBack passes 1 by the same
// shape mirrored.
float Back(Ease e, float t) {
  switch (e) {
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    default:
      return t < 0.5f ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) / 2;
  }
}

float Bounce(Ease e, float t) {
  switch (e) {
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    default: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
}

// A plain range test, so the kinds must stay contiguous from Linear to kLastEase. A new kind also
// needs a case in Curve, or it runs as linear.
bool Known(Ease e) { return e >= Ease::Linear && e <= kLastEase; }

// Inside 0 < t < 1; the kinds are grouped in threes (in, out, in-out) after Linear.
float Curve(Ease e, float t) {
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: case Ease::OutSine: case Ease::InOutSine: return Sine(e, t);
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    case Ease::InExpo: case Ease::OutExpo: case Ease::InOutExpo: return Expo(e, t);
    case Ease::InCirc: case Ease::OutCirc: case Ease::InOutCirc: return Circ(e, t);
    case Ease::InElastic: case Ease::OutElastic: case Ease::InOutElastic: return Elastic(e, t);
    case Ease::InBack: case Ease::OutBack: case Ease::InOutBack: return Back(e, t);
    case Ease::InBounce: case Ease::OutBounce: case Ease::InOutBounce: return Bounce(e, t);
    case Ease::Unset: break;
  }
  return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // The ends are exact for every curve, so a finished tween lands exactly on its end value.
  if (!(t > 0)) return 0;  // NaN counts as the start
  if (t >= 1) return 1;
  // The default is looked up on each call, so an Unset ease follows a changed default from the
  // next evaluation on.
  return Curve(Known(ease) ? ease : g_defaultEase, t);
}

Ease DefaultEase() { return g_defaultEase; }

void SetDefaultEase(Ease ease) { g_defaultEase = Known(ease) ? ease : kInitialDefault; }

}  // namespace tween
