#pragma once
// A circle of `radius` centred at `offset`, in local units. Under a non-uniform scale the
// larger of the two axis scales applies to the radius.
#include "platform/physics2d/Collider2D.h"

class CircleCollider2D final : public Collider2D {
  GLASSFUL_COMPONENT(CircleCollider2D)
 public:
  float radius = 0.5f;

  void Fields(FieldVisitor& v) override;

 protected:
  physics2d::ColliderShape ShapeIn(const physics2d::ShapeFrame& frame) const override;
  void ReadGeometry(GeometryFields& out) const override;
};
