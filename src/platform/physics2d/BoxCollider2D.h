#pragma once
// A rectangle of `size` centred at `offset`, in local units (the transform's scale applies).
#include "platform/physics2d/Collider2D.h"

class BoxCollider2D final : public Collider2D {
  GLASSFUL_COMPONENT(BoxCollider2D)
 public:
  Vector2 size{1, 1};

  void Fields(FieldVisitor& v) override;

 protected:
  physics2d::ColliderShape ShapeIn(const physics2d::ShapeFrame& frame) const override;
  void ReadGeometry(GeometryFields& out) const override;
};
