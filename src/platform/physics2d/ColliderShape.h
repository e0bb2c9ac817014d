#pragma once
// The geometry of one collider as its body sees it, before it becomes a Box2D shape.
//
// Colliders describe themselves in their own local space; a ShapeFrame maps that space into
// the frame of the body they are attached to (the transform's scale, and for a collider on a
// child object also its offset and turn from the body's object). The result is compared with
// the shape built last time, so a fixture is rebuilt only when the geometry really changed.
#include <box2d/box2d.h>

#include <array>
#include <string>

#include "platform/engine/Math.h"

namespace physics2d {

// Local point -> body frame: p' = M p + t, with M = [m00 m01; m10 m11].
struct ShapeFrame {
  float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
  Vector2 t{};

  static ShapeFrame Scale(Vector2 s) { return {s.x, 0, 0, s.y, {}}; }
  Vector2 Apply(Vector2 p) const { return {m00 * p.x + m01 * p.y + t.x, m10 * p.x + m11 * p.y + t.y}; }
  // How much a radius grows: the larger of the two axis stretches.
  float RadiusScale() const;
};

struct ColliderShape {
  static constexpr int kMaxVertices = b2_maxPolygonVertices;
  enum class Kind { None, Circle, Polygon };

  Kind kind = Kind::None;
  int count = 0;                              // polygon corners in use
  std::array<Vector2, kMaxVertices> points{};  // polygon corners; a circle's centre is points[0]
  float radius = 0;                           // circles
  int tooManyCorners = 0;                     // the corner count asked for, when above kMaxVertices

  static ColliderShape Circle(Vector2 centre, float radius);
  // `count` may exceed kMaxVertices; such a shape is refused by Build.
  static ColliderShape Polygon(const Vector2* corners, int count);

  // Same kind and every number within `tolerance` (world units).
  bool NearlyEquals(const ColliderShape& other, float tolerance) const;

  // Fills the Box2D shape and returns it, or returns null with the reason in `why`
  // (too small, flat, too many corners). Polygons use the convex hull of their corners.
  const b2Shape* Build(b2CircleShape& circle, b2PolygonShape& polygon, std::string& why) const;
};

}  // namespace physics2d
