/*
 * Supplies the arithmetic that positions, rotations, colours and transforms are built from. Short
 * per-component operations are inline, while the longer quaternion and matrix ones are only
 * declared here. Defaults are usable as they stand: vectors and rectangles are zero, colours
 * opaque white, and quaternions and matrices the identity. A Vector3 position, a Quaternion and a
 * Vector3 scale meet in Matrix4x4::TRS, and the resulting matrices chain with operator*. Nothing
 * here allocates or keeps shared state.
 */
#pragma once
// Plain value types of the engine: vectors, rotations and colours. Angles are in degrees at
// the interfaces, as the game's data is authored.
#include <cmath>

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  // Compares components exactly, without a tolerance, so values reached by different calculations
  // may differ in the last bit and count as unequal.
  constexpr bool operator==(const Vector2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // `t` is not clamped: 0.5 gives the midpoint, while 1.5 runs past b by half the distance. The
  // other Lerp functions here behave alike.
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Lets a Vector2 go straight into calls such as MultiplyPoint, lying in the z = 0 plane. The way
  // back is explicit, through xy(), because it drops z.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine it models
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr Vector2 xy() const { return {x, y}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vector4&) const = default;
};

// Unit quaternion. Euler angles follow the usual game-engine convention: degrees, applied
// z, then x, then y.
struct Quaternion {
  // w starts at 1 because four zeros would not be a unit quaternion and so not a rotation.
  float x = 0, y = 0, z = 0, w = 1;
  // A component comparison, not a rotation one: q and -q turn a vector identically yet compare
  // unequal.
  constexpr bool operator==(const Quaternion&) const = default;
  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(Vector3 degrees);
  static Quaternion AngleZ(float degrees);  // Euler({0, 0, degrees}), to the bit
  Vector3 EulerAngles() const;  // each in [0, 360)
  float EulerAngleZ() const;    // EulerAngles().z, without working out the other two
  Quaternion operator*(const Quaternion& o) const;
  Vector3 operator*(Vector3 v) const;  // rotates v
  // Negating the vector part inverts only a unit quaternion; for another length the result would
  // also need dividing by the squared length.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  // Both ends must be unit quaternions. At t = 1 the result may be -b rather than b, which is the
  // same rotation.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Works as a tint: white leaves the other colour unchanged, and alpha is multiplied too, so two
  // halves give 0.25.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color Lerp(Color p, Color q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // The colour channels are 0 as well as alpha, so Lerp(White(), Clear(), 0.5) is half grey at
  // half alpha, not white at half alpha.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner
  constexpr bool operator==(const Rect&) const = default;
  // All four edges count as inside, so a point on the border shared by two adjoining rectangles is
  // in both. A negative width or height contains nothing.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
};

namespace Math {
// NaN fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// The result is above -180 and at most 180; add it to `current` to reach `target`, give or take
// whole turns.
float DeltaAngle(float current, float target);  // shortest signed difference in degrees
// The area of a simple polygon, positive when its points run counter-clockwise (y up).
float PolygonSignedArea(const Vector2* points, int count);
float Repeat(float t, float length);
}  // namespace Math

// Affine transform, column-major 4x4 (the last row is always 0 0 0 1).
struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Columns are stored one after another, so the translation at(0, 3), at(1, 3), at(2, 3) sits in
  // m[12], m[13] and m[14].
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  // Undoes MultiplyPoint, apart from rounding, when the 3x3 part can be inverted.
  Matrix4x4 InverseAffine() const;
};
