/*
 * Describes a circle to the base collider as a mapped centre and a scaled radius, and reports the
 * radius for comparison between steps.
 */
#include "platform/physics2d/CircleCollider2D.h"

#include <cmath>

#include "platform/engine/Reflection.h"
#include "platform/engine/ComponentRegistry.h"

GLASSFUL_REGISTER_COMPONENT(CircleCollider2D)

void CircleCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("radius", InRange(radius, -kLargestLength, kLargestLength));
}

physics2d::ColliderShape CircleCollider2D::ShapeIn(const physics2d::ShapeFrame& frame) const {
  // A radius of -0.5 makes the same circle as 0.5.
  return physics2d::ColliderShape::Circle(frame.Apply(offset), std::fabs(radius) * frame.RadiusScale());
}

void CircleCollider2D::ReadGeometry(GeometryFields& out) const {
  out.count = 1;
  out.values[0] = {radius, 0};
}
