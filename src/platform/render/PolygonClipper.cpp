#include "platform/render/PolygonClipper.h"

#include <utility>

namespace render {

namespace {

// Positive (or zero) on the inner side of the edge a→b of a clip polygon.
double Side(Vector2 a, Vector2 b, Vector2 p) {
  return (double(b.x) - a.x) * (double(p.y) - a.y) - (double(b.y) - a.y) * (double(p.x) - a.x);
}

// Where p→q crosses the edge a→b, given the sides dp, dq of p and q. A new corner on an
// axis-aligned edge lands exactly on it, so axis-aligned masks cut along whole pixels
// without rounding noise.
RenderVertex Crossing(const RenderVertex& p, const RenderVertex& q, double dp, double dq, Vector2 a, Vector2 b) {
  const float t = static_cast<float>(dp / (dp - dq));
  RenderVertex v{Vector2::Lerp(p.position, q.position, t), Vector2::Lerp(p.uv, q.uv, t), Color::Lerp(p.color, q.color, t)};
  if (a.x == b.x) v.position.x = a.x;
  if (a.y == b.y) v.position.y = a.y;
  return v;
}

bool AllInside(const std::vector<RenderVertex>& verts, const ClipPolygon& poly) {
  for (const RenderVertex& v : verts) {
    if (!poly.Contains(v.position)) return false;
  }
  return true;
}

}  // namespace

PolygonClipper::PolygonClipper() {
  a_.reserve(32);
  b_.reserve(32);
}

int PolygonClipper::Clip(const RenderVertex* in, int count, const ClipStack& clip) {
  a_.assign(in, in + count);
  std::vector<RenderVertex>* src = &a_;
  std::vector<RenderVertex>* dst = &b_;
  for (std::size_t i = 0; i < clip.Depth() && src->size() >= 3; ++i) {
    const ClipPolygon& poly = clip[i];
    if (poly.empty) {
      src->clear();
      break;
    }
    if (AllInside(*src, poly)) continue;  // the usual case for a mask around its content
    for (int e = 0; e < poly.count && src->size() >= 3; ++e) {
      ClipEdge(*src, poly.points[e], poly.points[(e + 1) % poly.count], *dst);
      std::swap(src, dst);
    }
  }
  result_ = src;
  return src->size() >= 3 ? static_cast<int>(src->size()) : 0;
}

void PolygonClipper::ClipEdge(const std::vector<RenderVertex>& src, Vector2 a, Vector2 b,
                              std::vector<RenderVertex>& dst) {
  dst.clear();
  const std::size_t n = src.size();
  for (std::size_t i = 0; i < n; ++i) {
    const RenderVertex& p = src[i];
    const RenderVertex& q = src[(i + 1) % n];
    const double dp = Side(a, b, p.position), dq = Side(a, b, q.position);
    if (dp >= 0) dst.push_back(p);
    if ((dp >= 0) != (dq >= 0)) dst.push_back(Crossing(p, q, dp, dq, a, b));
  }
}

}  // namespace render
