/*
 * Holds the longer rotation, angle and matrix calculations. Degrees are turned into half-angle
 * radians on the way into a quaternion and wrapped back into degrees on the way out. Quaternions
 * feed TRS, whose matrices are then multiplied, applied to points or vectors, or inverted. The
 * rotation formulas rely on unit quaternions and the matrix ones on a last row of 0 0 0 1; neither
 * is checked.
 */
#include "platform/engine/Math.h"

Quaternion Quaternion::Euler(Vector3 d) {
  // A quaternion stores half the turn: Euler({0, 0, 90}) uses the cosine and sine of 45 degrees,
  // giving z and w of about 0.7071 and x and y of 0.
  const float cx = std::cos(d.x * kDeg2Rad / 2), sx = std::sin(d.x * kDeg2Rad / 2);
  const float cy = std::cos(d.y * kDeg2Rad / 2), sy = std::sin(d.y * kDeg2Rad / 2);
  const float cz = std::cos(d.z * kDeg2Rad / 2), sz = std::sin(d.z * kDeg2Rad / 2);
  // q = qy * qx * qz
  Quaternion q;
  q.w = cy * cx * cz + sy * sx * sz;
  q.x = cy * sx * cz + sy * cx * sz;
  q.y = sy * cx * cz - cy * sx * sz;
  q.z = cy * cx * sz - sy * sx * cz;
  return q;
}

Quaternion Quaternion::AngleZ(float degrees) {
  // Euler() with no turn about x and y: their cosines and sines are exactly 1 and 0, and the
  // zero products are kept so that the zeros carry the same signs as there.
  const float cz = std::cos(degrees * kDeg2Rad / 2), sz = std::sin(degrees * kDeg2Rad / 2);
  const float zeroC = 0.f * cz, zeroS = 0.f * sz;
  Quaternion q;
  q.w = cz + zeroS;
  q.x = zeroC + zeroS;
  q.y = zeroC - zeroS;
  q.z = sz - zeroC;
  return q;
}

static float Wrap360(float a) {
  // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 on the next line.
  a = std::fmod(a, 360.f);
  if (a < 0) a += 360.f;
  // A tiny negative such as -0.000001 rounds to exactly 360 when 360 is added; this brings it back
  // to 0 and keeps the range half-open.
  if (a >= 360.f) a -= 360.f;
  return a;
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler() above (y * x * z order).
  const float sinX = 2 * (w * x - y * z);
  float ex;
  // Rounding can push the sine just past 1, where asin would return NaN, so x is pinned to 90 or
  // -90; Wrap360 later turns -90 into 270.
  if (std::fabs(sinX) >= 1) {
    ex = std::copysign(90.f, sinX);
  } else {
    ex = std::asin(sinX) * kRad2Deg;
  }
  const float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) * kRad2Deg;
  return {Wrap360(ex), Wrap360(ey), EulerAngleZ()};
}

// EulerAngles takes its z from here, so the two cannot disagree.
float Quaternion::EulerAngleZ() const {
  return Wrap360(std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) * kRad2Deg);
}

// The right-hand rotation is applied first: (a * b) * v equals a * (b * v), apart from rounding.
Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  const Vector3 u{x, y, z};
  const auto cross = [](Vector3 a, Vector3 b) {
    return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  };
  // Shortcut for q * v * inverse(q) that needs two cross products; it preserves length only when
  // the quaternion is a unit one.
  const Vector3 t = cross(u, v) * 2.f;
  return v + t * w + cross(u, t);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation, so negating b when the dot product is negative makes the blend
  // take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For rotations less than about 3.6 degrees apart sin(th) nears 0, and for equal ones the
  // weights would be 0 / 0. A straight blend, scaled back to unit length, replaces them.
  if (d > 0.9995f) {
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    const float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return {r.x / n, r.y / n, r.z / n, r.w / n};
  }
  const float th = std::acos(d);
  const float s = std::sin(th);
  const float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

namespace Math {
// floor rounds downwards, so negative input wraps upwards: Repeat(-30, 360) is -30 + 360 = 330.
// `length` must not be 0.
float Repeat(float t, float length) { return t - std::floor(t / length) * length; }
float PolygonSignedArea(const Vector2* p, int n) {
  float twice = 0;
  for (int i = 0; i < n; ++i) {
    // The modulo joins the last point back to the first. For the unit square (0,0), (1,0), (1,1),
    // (0,1) the terms are 0, 1, 1, 0, so the area is 1.
    const Vector2 a = p[i], b = p[(i + 1) % n];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.f);
  // From 10 to 350 Repeat gives 340, which becomes -20; from 350 to 10 it gives 20. Exactly half a
  // turn stays +180.
  if (d > 180.f) d -= 360.f;
  return d;
}
}  // namespace Math

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4x4 r;
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // Each of the first three columns is a rotated axis times its own scale, so a point is scaled
  // first, then rotated, then moved.
  r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
  r.at(1, 0) = (2 * (xy + wz)) * s.x;
  r.at(2, 0) = (2 * (xz - wy)) * s.x;
  r.at(0, 1) = (2 * (xy - wz)) * s.y;
  r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
  r.at(2, 1) = (2 * (yz + wx)) * s.y;
  r.at(0, 2) = (2 * (xz + wy)) * s.z;
  r.at(1, 2) = (2 * (yz - wx)) * s.z;
  r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float v = 0;
      // As with quaternions, `o` acts first: (A * B).MultiplyPoint(p) is A applied to B's result.
      for (int k = 0; k < 4; ++k) v += at(i, k) * o.at(k, j);
      r.at(i, j) = v;
    }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column, so offsets and directions are turned and scaled but not
// moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::InverseAffine() const {
  // Invert the 3x3 part by cofactors, then the translation.
  const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
  const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
  const float g = at(2, 0), h = at(2, 1), i = at(2, 2);
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float det = a * A + b * B + c * C;
  Matrix4x4 r;
  // A zero determinant, such as from a scale of 0 on one axis, has no inverse; the caller gets the
  // identity matrix.
  if (det == 0) return r;
  const float inv = 1 / det;
  r.at(0, 0) = A * inv;
  r.at(0, 1) = -(b * i - c * h) * inv;
  r.at(0, 2) = (b * f - c * e) * inv;
  r.at(1, 0) = B * inv;
  r.at(1, 1) = (a * i - c * g) * inv;
  r.at(1, 2) = -(a * f - c * d) * inv;
  r.at(2, 0) = C * inv;
  r.at(2, 1) = -(a * h - b * g) * inv;
  r.at(2, 2) = (a * e - b * d) * inv;
  const Vector3 t{at(0, 3), at(1, 3), at(2, 3)};
  // If p = M * v + t, then v = inverse(M) * p - inverse(M) * t, so the new translation is the old
  // one taken through the inverted 3x3 part and negated.
  const Vector3 it = r.MultiplyVector(t);
  r.at(0, 3) = -it.x;
  r.at(1, 3) = -it.y;
  r.at(2, 3) = -it.z;
  return r;
}
