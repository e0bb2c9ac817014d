/*
 * Turns an accelerometer reading into the numbers the glass is drawn and poured by, with no state
 * kept between calls. TiltAngle gives the signed tilt; TargetX takes it as it is, while TargetY
 * and PourAmount take its size, which the caller compares with PourThreshold before pouring.
 */
#include "game/GlassMath.h"

#include <cmath>

namespace GlassMath {

namespace {

Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// A zero vector comes back as zero instead of dividing by zero; FacingRotation tests for exactly
// that result.
Vector3 Normalized(Vector3 v) {
  const float length = v.Length();
  return length > 0 ? v / length : Vector3{};
}

// The rotation whose matrix has the columns `x`, `y`, `z` (an orthonormal, right-handed set).
Quaternion FromAxes(Vector3 x, Vector3 y, Vector3 z) {
  const float trace = x.x + y.y + z.z;
  Quaternion q;
  // Each branch divides by a root taken from the trace or the largest diagonal entry, which keeps
  // the divisor well away from zero for every rotation.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.f) * 2.f;
    q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s};
  } else if (x.x > y.y && x.x > z.z) {
    const float s = std::sqrt(1.f + x.x - y.y - z.z) * 2.f;
    q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
  } else if (y.y > z.z) {
    const float s = std::sqrt(1.f + y.y - x.x - z.z) * 2.f;
    q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
  } else {
    const float s = std::sqrt(1.f + z.z - x.x - y.y) * 2.f;
    q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
  }
  return q;
}

}  // namespace

float TiltAngle(Vector2 accel) {
  // (0, -1) gives 180 + 180 = 360, which the wrap below brings to 0; (1, 0) gives 270 and wraps to
  // -90.
  float theta = std::atan2(accel.x, accel.y) * kRad2Deg + 180.f;
  if (theta > 180.f) theta -= 360.f;
  return theta;
}

float TargetX(float theta, float f, float width) {
  const float side = theta >= 0 ? -1.f : 1.f;
  float x = theta * width / 90.f * f + side * width * 0.5f;
  const float a = std::fabs(theta);
  // `side` flips sign at theta 0, so the fade to zero keeps the surface from jumping there. For
  // theta 30, f 0.5 and width 600: 100 - 300 = -200, times 30/45 is about -133.
  if (a <= 45.f) x *= a / 45.f;
  return x;
}

float TargetY(float a, float f, float height) {
  if (a <= 90.f) return height * f + (a / 90.f) * height * 0.1f;
  // Past 90 degrees the level counts from the other end: with f 0.8 and height 1000 the target is
  // 900 at 90 and 300 at 180.
  return height * (1.f - f) + (a / 180.f) * height * 0.1f;
}

// An empty glass needs 90 degrees; a full one on a 600 by 900 canvas needs 1.5 * 15 = 22.5.
float PourThreshold(float f, float width, float height) { return (1.f - f) * 90.f + f * (height / width) * 15.f; }

float PourAmount(float a) { return a / 90.f * 0.03f; }

// The result is not wrapped: (-1, 0) gives 270, the same direction as -90.
float SurfaceAngle(Vector2 accel) { return std::atan2(accel.y, accel.x) * kRad2Deg + 90.f; }

Quaternion FacingRotation(Vector3 forward) {
  const Vector3 z = Normalized(forward);
  if (z == Vector3{}) return Quaternion::Identity();
  Vector3 x = Cross({0, 1, 0}, z);
  // Looking straight up or down: any sideways axis will do; take the screen's depth.
  if (x.Length() < 1e-6f) x = Cross({0, 0, 1}, z);
  // The cross product is shorter than 1 unless `forward` is level, so it is normalized; z and x
  // are then perpendicular units and their product needs no scaling.
  x = Normalized(x);
  return FromAxes(x, Cross(z, x), z);
}

}  // namespace GlassMath
