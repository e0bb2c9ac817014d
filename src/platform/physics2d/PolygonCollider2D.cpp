/*
 * Turns a list of corner points into a physics shape, and reports the same list, untransformed, as
 * the collider's geometry.
 */
#include "platform/physics2d/PolygonCollider2D.h"

#include <algorithm>
#include <array>

#include "platform/engine/Reflection.h"
#include "platform/engine/ComponentRegistry.h"

GLASSFUL_REGISTER_COMPONENT(PolygonCollider2D)

void PolygonCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("points", points);
}

physics2d::ColliderShape PolygonCollider2D::ShapeIn(const physics2d::ShapeFrame& frame) const {
  const int n = static_cast<int>(points.size());
  // Passes on the count without the points: going further would write past the end of the
  // fixed-size array below.
  if (n > physics2d::ColliderShape::kMaxVertices) return physics2d::ColliderShape::Polygon(nullptr, n);
  std::array<Vector2, physics2d::ColliderShape::kMaxVertices> corners{};
  // The offset is in local units like the points, so it is added before the frame is applied.
  for (int i = 0; i < n; ++i) corners[static_cast<size_t>(i)] = frame.Apply(points[static_cast<size_t>(i)] + offset);
  return physics2d::ColliderShape::Polygon(corners.data(), n);
}

void PolygonCollider2D::ReadGeometry(GeometryFields& out) const {
  out.count = static_cast<int>(points.size());
  if (out.count > physics2d::ColliderShape::kMaxVertices) return;  // refused, whatever the points
  std::copy(points.begin(), points.end(), out.values.begin());
}
