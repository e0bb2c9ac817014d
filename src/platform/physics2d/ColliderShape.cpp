/*
 * Holds a collider's outline as plain values and turns it into a Box2D shape on request. Circle
 * and Polygon only record what they are given, so an unusable outline is still a value that can be
 * stored and compared. Build does the checking and gives a reason when it refuses. NearlyEquals
 * works on the recorded corners, before a hull is taken, so the same corners in another order
 * count as a different shape.
 */
#include "platform/physics2d/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace physics2d {

namespace {

// Positive when o, a, b turn counter-clockwise, zero when they are in line: (0,0), (1,0), (1,1)
// gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Andrew's monotone chain; collinear points are dropped. Returns the hull size (counter-clockwise).
int ConvexHull(const Vector2* in, int n, Vector2* out) {
  // At most 8 points: an insertion sort by x, then y.
  std::array<Vector2, ColliderShape::kMaxVertices> p{};
  for (int i = 0; i < n; ++i) {
    int j = i;
    while (j > 0 && (in[i].x < p[j - 1].x || (in[i].x == p[j - 1].x && in[i].y < p[j - 1].y))) {
      p[j] = p[j - 1];
      --j;
    }
    p[j] = in[i];
  }
  std::array<Vector2, 2 * ColliderShape::kMaxVertices> h{};
  int k = 0;
  for (int i = 0; i < n; ++i) {  // lower hull
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // Starts at n - 2 because p[n - 1] already ends the lower hull; `lower` keeps the popping from
  // eating into that finished half.
  for (int i = n - 2, lower = k + 1; i >= 0; --i) {  // upper hull
    while (k >= lower && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  const int size = std::max(0, k - 1);  // the last point repeats the first
  std::copy(h.begin(), h.begin() + size, out);
  return size;
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Box2D keeps its sums in floats: shapes far beyond this (world units) overflow them.
constexpr float kLargestCoordinate = 1e6f;
bool Placeable(Vector2 v) { return std::fabs(v.x) <= kLargestCoordinate && std::fabs(v.y) <= kLargestCoordinate; }

}  // namespace

float ShapeFrame::RadiusScale() const {
  // Each column of M is where a unit axis lands, so its length is that axis's stretch whatever the
  // turn: scales 2 and 3 give 3.
  return std::max(std::hypot(m00, m10), std::hypot(m01, m11));
}

ColliderShape ColliderShape::Circle(Vector2 centre, float r) {
  ColliderShape s;
  s.kind = Kind::Circle;
  s.points[0] = centre;
  s.radius = r;
  return s;
}

ColliderShape ColliderShape::Polygon(const Vector2* corners, int n) {
  ColliderShape s;
  s.kind = Kind::Polygon;
  // The corners would not fit in `points`, so only their number is kept, for Build to report.
  if (n > kMaxVertices) {
    s.tooManyCorners = n;
    return s;
  }
  s.count = std::max(0, n);
  std::copy(corners, corners + s.count, s.points.begin());
  return s;
}

bool ColliderShape::NearlyEquals(const ColliderShape& o, float tolerance) const {
  if (kind != o.kind || count != o.count || tooManyCorners != o.tooManyCorners) return false;
  // A NaN on either side is never close, so such a shape always counts as changed.
  auto close = [tolerance](float a, float b) { return std::fabs(a - b) <= tolerance; };
  if (!close(radius, o.radius)) return false;
  const int n = kind == Kind::Circle ? 1 : count;
  for (int i = 0; i < n; ++i) {
    if (!close(points[i].x, o.points[i].x) || !close(points[i].y, o.points[i].y)) return false;
  }
  return true;
}

const b2Shape* ColliderShape::Build(b2CircleShape& circle, b2PolygonShape& polygon, std::string& why) const {
  if (kind == Kind::Circle) {
    if (!(radius > 0) || !std::isfinite(radius) || !Finite(points[0])) {
      why = "its radius is zero or not a number";
      return nullptr;
    }
    if (radius > kLargestCoordinate || !Placeable(points[0])) {
      why = "it is too large";
      return nullptr;
    }
    circle.m_p = {points[0].x, points[0].y};
    circle.m_radius = radius;
    return &circle;
  }
  if (kind != Kind::Polygon) {
    why = "it has no shape";
    return nullptr;
  }
  if (tooManyCorners > 0) {
    why = "it has " + std::to_string(tooManyCorners) + " corners (at most " + std::to_string(kMaxVertices) + ")";
    return nullptr;
  }
  // This has to come before the hull, whose sorting and turn tests mean nothing with a NaN.
  for (int i = 0; i < count; ++i) {
    if (!Finite(points[i])) {
      why = "a corner is not a number";
      return nullptr;
    }
    if (!Placeable(points[i])) {
      why = "it is too large";
      return nullptr;
    }
  }
  std::array<Vector2, kMaxVertices> hull{};
  const int n = ConvexHull(points.data(), count, hull.data());
  // Box2D refuses hulls that are flat or have corners closer than its slop.
  bool edgesLongEnough = n >= 3;
  for (int i = 0; i < n && edgesLongEnough; ++i) {
    edgesLongEnough = (hull[(i + 1) % n] - hull[i]).Length() > b2_linearSlop;
  }
  // The hull runs counter-clockwise, so its area is positive unless it has collapsed.
  if (!edgesLongEnough || Math::PolygonSignedArea(hull.data(), n) <= b2_linearSlop * b2_linearSlop) {
    why = "it is too small or flat";
    return nullptr;
  }
  std::array<b2Vec2, kMaxVertices> v{};
  for (int i = 0; i < n; ++i) v[i] = {hull[i].x, hull[i].y};
  polygon.Set(v.data(), n);
  return &polygon;
}

}  // namespace physics2d
