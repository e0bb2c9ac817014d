/*
 * Tests points against nested convex masks. PushPolygon() measures and winds a polygon once, so
 * that ClipPolygon::Contains() needs just a sign test per edge. ClipStack::Contains() then asks
 * the live polygons in turn and stops at the first that rejects the point; with none live, every
 * point passes.
 */
#include "platform/render/ClipStack.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace render {

namespace {

// Twice the signed area of triangle a, b, p: for a (0,0) and b (10,0), p (5,2) gives 20, inside,
// and p (5,-1) gives -10, outside.
float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Below this many square pixels a mask counts as having no area.
constexpr float kMinArea = 1e-4f;

}  // namespace

bool ClipPolygon::Contains(Vector2 p) const {
  if (empty) return false;
  for (int i = 0; i < count; ++i) {
    if (Cross(points[i], points[(i + 1) % count], p) < 0) return false;
  }
  return true;
}

void ClipStack::PushPolygon(const Vector2* points, int count) {
  // A slot left by an earlier Pop() is overwritten in full, its empty flag included.
  if (depth_ == polygons_.size()) polygons_.emplace_back();
  ClipPolygon& poly = polygons_[depth_++];
  if (count > ClipPolygon::kMaxPoints) {
    static bool warned = false;
    if (!warned) Log::Warning("Clip polygon has too many points; extra points are ignored");
    warned = true;
    count = ClipPolygon::kMaxPoints;
  }
  poly.count = std::max(count, 0);
  std::copy(points, points + poly.count, poly.points.begin());
  const float area = poly.count >= 3 ? Math::PolygonSignedArea(poly.points.data(), poly.count) : 0.f;
  poly.empty = std::fabs(area) < kMinArea;
  // Keep one winding (positive signed area), the one in which Cross() >= 0 means inside.
  if (area < 0) std::reverse(poly.points.begin(), poly.points.begin() + poly.count);
}

void ClipStack::Pop() {
  if (depth_ > 0) --depth_;
}

bool ClipStack::Contains(Vector2 p) const {
  for (std::size_t i = 0; i < depth_; ++i) {
    if (!polygons_[i].Contains(p)) return false;
  }
  return true;
}

const ClipStack& ClipStack::None() {
  static const ClipStack none;
  return none;
}

}  // namespace render
