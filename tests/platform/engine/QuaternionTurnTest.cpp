// The short forms of the turn about z give exactly what the general ones give: bodies compare
// poses bit for bit, so a last-bit difference would make them jump.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/engine/Math.h"

namespace {

class QuaternionTurnTest : public ::testing::TestWithParam<float> {};

TEST_P(QuaternionTurnTest, AngleZIsEulerAboutZToTheBit) {
  const Quaternion shortForm = Quaternion::AngleZ(GetParam());
  const Quaternion general = Quaternion::Euler({0, 0, GetParam()});
  EXPECT_EQ(0, std::memcmp(&shortForm, &general, sizeof shortForm))
      << shortForm.x << " " << shortForm.y << " " << shortForm.z << " " << shortForm.w;
}

TEST_P(QuaternionTurnTest, EulerAngleZIsTheZOfEulerAnglesToTheBit) {
  // Turns about every axis, so that x and y feed the z angle too.
  for (const Quaternion q : {Quaternion::AngleZ(GetParam()), Quaternion::Euler({GetParam(), 31, GetParam()}),
                             Quaternion::Euler({-12, GetParam(), 200})}) {
    const float z = q.EulerAngleZ(), general = q.EulerAngles().z;
    EXPECT_EQ(0, std::memcmp(&z, &general, sizeof z)) << z << " " << general;
  }
}

// Both signs of zero, the quarter and half turns where sines and cosines pass through zero,
// and angles past a full turn.
INSTANTIATE_TEST_SUITE_P(Angles, QuaternionTurnTest,
                         ::testing::Values(0.f, -0.f, 1e-30f, -1e-30f, 37.5f, -37.5f, 90.f, -90.f, 179.99f, 180.f,
                                           -180.f, 270.f, 359.999f, 360.f, -360.f, 540.f, 7200.25f, -123456.f));

}  // namespace
