#include "game/GlassMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(GlassMathTest, TiltAngleRunsFromUprightAroundToUpsideDown) {
  struct Case {
    Vector2 accel;
    float theta;
  };
  const Case cases[] = {
      {{0, -1}, 0},      {{-1, 0}, 90},           {{1, 0}, -90},   {{0, 1}, 180},
      {{0, 0}, 180},     {{-0.866f, 0.5f}, 120},  {{-0.5f, -0.8660254f}, 30},
      {{0.5f, -0.8660254f}, -30}, {{0, -0.5f}, 0},  // length does not matter
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(GlassMath::TiltAngle(c.accel), c.theta, 1e-3f) << c.accel.x << ", " << c.accel.y;
  }
  // Upright is 0 whichever sign the zero has; the range is (-180, 180].
  EXPECT_EQ(GlassMath::TiltAngle({-0.f, -1}), 0.f);
  EXPECT_EQ(GlassMath::TiltAngle({0, 1}), 180.f);
}

TEST(GlassMathTest, SurfaceTargetsFollowTiltAndLevel) {
  constexpr float W = 1080, H = 1920;
  struct Case {
    float theta, f, x, y;
  };
  const Case cases[] = {
      {0, 0.9f, 0, 1728},          // upright, full: centred, 0.9 of the way up
      {0, 0.f, 0, 0},              // empty: at the bottom
      {30, 0.9f, -144, 1728 + 64},  // under 45 degrees the side offset is scaled down
      {-30, 0.9f, 144, 1728 + 64},
      {45, 0.5f, -270, 960 + 96},
      {90, 0.5f, 0, 960 + 192},    // on its side, half full: the surface runs down the middle
      {-90, 0.9f, -432, 1728 + 192},
      {120, 0.5f, 180, 960 + 128},  // past 90 the level counts from the top
      {180, 0.9f, 1404, 192 + 192},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(GlassMath::TargetX(c.theta, c.f, W), c.x, 0.05f) << "theta " << c.theta << ", f " << c.f;
    EXPECT_NEAR(GlassMath::TargetY(std::fabs(c.theta), c.f, H), c.y, 0.05f) << "theta " << c.theta << ", f " << c.f;
  }
}

TEST(GlassMathTest, PourThresholdIsLowerForAFullerGlass) {
  struct Case {
    float f, width, height, threshold;
  };
  const Case cases[] = {
      {0.9f, 1080, 2160, 36}, {0.5f, 1080, 2160, 60}, {0.1f, 1080, 2160, 84},
      {0.9f, 1000, 1000, 22.5f}, {0.f, 1080, 2160, 90},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(GlassMath::PourThreshold(c.f, c.width, c.height), c.threshold, 1e-4f) << "f " << c.f;
  }
}

TEST(GlassMathTest, PourAmountGrowsWithTheTilt) {
  EXPECT_NEAR(GlassMath::PourAmount(90), 0.03f, 1e-7f);
  EXPECT_NEAR(GlassMath::PourAmount(180), 0.06f, 1e-7f);
  // Exactly 30 degrees pours 0.01: not more, so the pouring-out sound does not start.
  EXPECT_FALSE(GlassMath::PourAmount(30) > 0.01f);
  EXPECT_TRUE(GlassMath::PourAmount(30.01f) > 0.01f);
}

TEST(GlassMathTest, SurfaceAngleTurnsWithTheReading) {
  EXPECT_NEAR(GlassMath::SurfaceAngle({0, -1}), 0, 1e-4f);
  EXPECT_NEAR(GlassMath::SurfaceAngle({1, 0}), 90, 1e-4f);
  EXPECT_NEAR(GlassMath::SurfaceAngle({-1, 0}), 270, 1e-4f);  // the same turn as -90
  EXPECT_NEAR(GlassMath::SurfaceAngle({0, -0.5f}), 0, 1e-4f);
}

TEST(GlassMathTest, FacingRotationPointsTheForwardAxisAlongTheDirection) {
  const Vector3 directions[] = {{0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {1, 0, 0}, {-0.4f, -3.5f, 0}, {2, 1, -1}};
  for (const Vector3& d : directions) {
    const Vector3 forward = GlassMath::FacingRotation(d) * Vector3{0, 0, 1};
    const Vector3 want = d / d.Length();
    EXPECT_NEAR(forward.x, want.x, 1e-5f);
    EXPECT_NEAR(forward.y, want.y, 1e-5f);
    EXPECT_NEAR(forward.z, want.z, 1e-5f);
  }
  EXPECT_EQ(GlassMath::FacingRotation({0, 0, 0}), Quaternion::Identity());
}

}  // namespace
