/*
 * Describes a rectangle to the base collider as four local corners, each mapped through the frame,
 * and reports its size as the geometry to compare between steps.
 */
#include "platform/physics2d/BoxCollider2D.h"

#include "platform/engine/Reflection.h"
#include "platform/engine/ComponentRegistry.h"

GLASSFUL_REGISTER_COMPONENT(BoxCollider2D)

void BoxCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("size", InRange(size, -Vector2{kLargestLength, kLargestLength}, Vector2{kLargestLength, kLargestLength}));
}

physics2d::ColliderShape BoxCollider2D::ShapeIn(const physics2d::ShapeFrame& frame) const {
  const Vector2 h = size / 2;
  // A size of {-2, 1} gives the same four points as {2, 1}, in another order, which the convex
  // hull in Build evens out.
  const Vector2 corners[4] = {frame.Apply(offset + Vector2{-h.x, -h.y}), frame.Apply(offset + Vector2{h.x, -h.y}),
                              frame.Apply(offset + Vector2{h.x, h.y}), frame.Apply(offset + Vector2{-h.x, h.y})};
  return physics2d::ColliderShape::Polygon(corners, 4);
}

void BoxCollider2D::ReadGeometry(GeometryFields& out) const {
  out.count = 1;
  out.values[0] = size;
}
