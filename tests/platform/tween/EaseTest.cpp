// The ease curves against Penner's formulas, sampled where the curves differ most.
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

using tween::Ease;

namespace {

struct EaseCase {
  Ease ease;
  float quarter, half, threeQuarters;  // Penner's value at 0.25, 0.5 and 0.75
};

// Computed from Penner's original (t, b, c, d) formulas with b = 0, c = 1, d = 1; Back with
// s = 1.70158 (in-out 1.70158 * 1.525), Elastic with period 0.3 (in-out 0.45) and amplitude 1.
constexpr EaseCase kPenner[] = {
    {Ease::Linear, 0.25f, 0.5f, 0.75f},
    {Ease::InSine, 0.0761205f, 0.2928932f, 0.6173166f},
    {Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},
    {Ease::InOutSine, 0.1464466f, 0.5f, 0.8535534f},
    {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
    {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
    {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
    {Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
    {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
    {Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
    {Ease::InQuart, 0.0039062f, 0.0625f, 0.3164062f},
    {Ease::OutQuart, 0.6835938f, 0.9375f, 0.9960938f},
    {Ease::InOutQuart, 0.03125f, 0.5f, 0.96875f},
    {Ease::InQuint, 0.0009766f, 0.03125f, 0.2373047f},
    {Ease::OutQuint, 0.7626953f, 0.96875f, 0.9990234f},
    {Ease::InOutQuint, 0.015625f, 0.5f, 0.984375f},
    {Ease::InExpo, 0.0055243f, 0.03125f, 0.1767767f},
    {Ease::OutExpo, 0.8232233f, 0.96875f, 0.9944757f},
    {Ease::InOutExpo, 0.015625f, 0.5f, 0.984375f},
    {Ease::InCirc, 0.0317542f, 0.1339746f, 0.3385622f},
    {Ease::OutCirc, 0.6614378f, 0.8660254f, 0.9682458f},
    {Ease::InOutCirc, 0.0669873f, 0.5f, 0.9330127f},
    {Ease::InElastic, -0.0055243f, -0.015625f, 0.0883883f},
    {Ease::OutElastic, 0.9116117f, 1.015625f, 1.0055243f},
    {Ease::InOutElastic, 0.0119694f, 0.5f, 0.9880306f},
    {Ease::InBack, -0.0641366f, -0.0876975f, 0.1825903f},
    {Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641366f},
    {Ease::InOutBack, -0.0996818f, 0.5f, 1.0996818f},
    {Ease::InBounce, 0.0273438f, 0.234375f, 0.5273438f},
    {Ease::OutBounce, 0.4726562f, 0.765625f, 0.9726562f},
    {Ease::InOutBounce, 0.1171875f, 0.5f, 0.8828125f},
};

class EaseTest : public ::testing::Test {
 protected:
  void TearDown() override { tween::SetDefaultEase(Ease::Unset); }
};

TEST_F(EaseTest, EveryKindStartsAtZeroAndEndsAtOneExactly) {
  for (int k = static_cast<int>(Ease::Linear); k <= static_cast<int>(tween::kLastEase); ++k) {
    const auto ease = static_cast<Ease>(k);
    SCOPED_TRACE(k);
    EXPECT_EQ(tween::Evaluate(ease, 0), 0.f);
    EXPECT_EQ(tween::Evaluate(ease, 1), 1.f);
    // Progress outside 0..1 is clamped, not extrapolated.
    EXPECT_EQ(tween::Evaluate(ease, -0.5f), 0.f);
    EXPECT_EQ(tween::Evaluate(ease, 1.5f), 1.f);
  }
}

TEST_F(EaseTest, CurvesMatchPennersFormulas) {
  // Every kind but Unset is in the table once.
  ASSERT_EQ(std::size(kPenner), static_cast<std::size_t>(tween::kLastEase));
  for (const EaseCase& c : kPenner) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(tween::Evaluate(c.ease, 0.25f), c.quarter, 2e-6f);
    EXPECT_NEAR(tween::Evaluate(c.ease, 0.5f), c.half, 2e-6f);
    EXPECT_NEAR(tween::Evaluate(c.ease, 0.75f), c.threeQuarters, 2e-6f);
  }
}

TEST_F(EaseTest, UnsetFollowsTheProjectDefault) {
  tween::SetDefaultEase(Ease::Unset);
  EXPECT_EQ(tween::DefaultEase(), Ease::OutQuad);
  EXPECT_FLOAT_EQ(tween::Evaluate(Ease::Unset, 0.5f), 0.75f);

  tween::SetDefaultEase(Ease::InCubic);
  EXPECT_EQ(tween::DefaultEase(), Ease::InCubic);
  EXPECT_FLOAT_EQ(tween::Evaluate(Ease::Unset, 0.5f), 0.125f);
  // A number that names no kind, as a damaged scene file might hold, eases by the default.
  EXPECT_FLOAT_EQ(tween::Evaluate(static_cast<Ease>(99), 0.5f), 0.125f);
}

}  // namespace
