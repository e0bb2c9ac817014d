/*
 * A 120 degree turn about z survives the quaternion round trip.
 */
#include <gtest/gtest.h>
#include "platform/engine/Math.h"
TEST(MathTest, EulerRoundTrip) {
  Quaternion q = Quaternion::Euler({0, 0, 120});
  EXPECT_NEAR(q.EulerAngles().z, 120.f, 1e-3f);
}
