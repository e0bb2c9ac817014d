#pragma once
// A convex polygon of up to 8 `points` (local units, moved by `offset`). Points that do not
// form a convex outline are wrapped in their convex hull; more than 8 leave the collider out
// of the physics, with a warning.
#include <vector>

#include "platform/physics2d/Collider2D.h"

class PolygonCollider2D final : public Collider2D {
  GLASSFUL_COMPONENT(PolygonCollider2D)
 public:
  std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  void Fields(FieldVisitor& v) override;

 protected:
  physics2d::ColliderShape ShapeIn(const physics2d::ShapeFrame& frame) const override;
  void ReadGeometry(GeometryFields& out) const override;
};
