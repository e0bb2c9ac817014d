/*
 * Cuts convex polygons by one convex polygon drawn over them and keeps what still shows. Take
 * turns the hiding polygon into inward-facing edges and a bounding box, which stay in force until
 * the next Take; one that refuses leaves fewer than three edges, and CutAway then cuts nothing.
 * CutAway peels its polygon edge by edge, and what is left after the last edge is hidden. The
 * working buffers are members, so one occluder cannot serve two threads at once.
 */
#include "platform/render/Occluder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace render {

namespace {

double TwiceArea(const std::vector<RenderVertex>& v) { return TwiceSignedArea(v.data(), static_cast<int>(v.size())); }

// Called only when dp and dq have opposite signs, so the divisor is never zero: 3 and -1 give t =
// 0.75. Texture coordinates and colour move by the same t, so the cut does not shift the shading
// along that side.
RenderVertex Crossing(const RenderVertex& p, const RenderVertex& q, double dp, double dq) {
  const float t = static_cast<float>(dp / (dp - dq));
  return {Vector2::Lerp(p.position, q.position, t), Vector2::Lerp(p.uv, q.uv, t), Color::Lerp(p.color, q.color, t)};
}

// A piece thinner than this (twice its area, in square pixels) covers no pixel centre.
constexpr double kLeastTwiceArea = 1e-3;

}  // namespace

bool Occluder::Worth(const RenderVertex* polygon, int count, PixelSize output) {
  const double outputArea = double(output.width) * output.height;
  // The absolute value accepts either winding. At 800 × 600 the polygon needs 60000 square pixels,
  // and parts beyond the output count too.
  return count >= 3 && outputArea > 0 && std::fabs(TwiceSignedArea(polygon, count)) / 2 >= outputArea / 8;
}

bool Occluder::Take(const RenderVertex* polygon, int count) {
  count_ = 0;
  // Each corner adds at most one edge, so this limit keeps the loop within edges_.
  if (count < 3 || count > kMostCorners) return false;
  const double twiceArea = TwiceSignedArea(polygon, count);
  if (std::fabs(twiceArea) < 2) return false;
  const double turn = twiceArea > 0 ? 1 : -1;  // which side of each edge is inside
  minX_ = maxX_ = polygon[0].position.x;
  minY_ = maxY_ = polygon[0].position.y;
  for (int i = 0; i < count; ++i) {
    const Vector2 a = polygon[i].position, b = polygon[(i + 1) % count].position;
    minX_ = std::min(minX_, a.x);
    maxX_ = std::max(maxX_, a.x);
    minY_ = std::min(minY_, a.y);
    maxY_ = std::max(maxY_, a.y);
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, length = std::hypot(dx, dy);
    // A repeated corner gives an edge with no direction, and dividing by its length would spoil
    // the normal.
    if (length < 1e-6) continue;
    Edge& edge = edges_[count_++];
    // With a positive area, the edge from (0, 0) to (10, 0) gets the normal (0, 1) and the offset
    // 1, so points with y >= 1 are inside.
    edge.nx = -dy * turn / length;
    edge.ny = dx * turn / length;
    edge.offset = edge.nx * a.x + edge.ny * a.y + kMargin;
  }
  return count_ >= 3;
}

Occluder::Cut Occluder::CutAway(const RenderVertex* polygon, int count, std::vector<RenderVertex>& pieceCorners,
                                std::vector<int>& pieceCounts) {
  if (count_ < 3 || count < 3) return Cut::Untouched;
  float minX = polygon[0].position.x, maxX = minX, minY = polygon[0].position.y, maxY = minY;
  for (int i = 1; i < count; ++i) {
    minX = std::min(minX, polygon[i].position.x);
    maxX = std::max(maxX, polygon[i].position.x);
    minY = std::min(minY, polygon[i].position.y);
    maxY = std::max(maxY, polygon[i].position.y);
  }
  if (maxX <= minX_ || minX >= maxX_ || maxY <= minY_ || minY >= maxY_) return Cut::Untouched;
  for (int e = 0; e < count_; ++e) {  // wholly outside one edge: nothing of it is hidden
    bool outside = true;
    // Without this test, a polygon beyond a later edge would first be split by the earlier ones,
    // for no gain.
    for (int i = 0; i < count && outside; ++i) outside = edges_[e].Side(polygon[i].position) <= 0;
    if (outside) return Cut::Untouched;
  }
  rest_.assign(polygon, polygon + count);
  int pieces = 0;
  // Only the inside part goes on to the next edge, so pieces never overlap. A square from -5 to 15
  // cut by one from 0 to 10 leaves four strips around the hidden middle, 1 to 9.
  for (int e = 0; e < count_ && rest_.size() >= 3; ++e) {
    Split(rest_, edges_[e], inside_, outside_);
    if (outside_.size() >= 3 && std::fabs(TwiceArea(outside_)) >= kLeastTwiceArea) {
      pieceCorners.insert(pieceCorners.end(), outside_.begin(), outside_.end());
      pieceCounts.push_back(static_cast<int>(outside_.size()));
      ++pieces;
    }
    std::swap(rest_, inside_);
  }
  return pieces > 0 ? Cut::Pieces : Cut::Hidden;
}

void Occluder::Split(const std::vector<RenderVertex>& from, const Edge& edge, std::vector<RenderVertex>& inside,
                     std::vector<RenderVertex>& outside) {
  // Both outputs are emptied first, so neither may be the same vector as `from`.
  inside.clear();
  outside.clear();
  const std::size_t n = from.size();
  for (std::size_t i = 0; i < n; ++i) {
    const RenderVertex& p = from[i];
    const RenderVertex& q = from[(i + 1) % n];
    const double dp = edge.Side(p.position), dq = edge.Side(q.position);
    // A corner on the edge belongs to both parts; a crossing is made once and shared by both.
    if (dp >= 0) inside.push_back(p);
    if (dp <= 0) outside.push_back(p);
    if ((dp > 0 && dq < 0) || (dp < 0 && dq > 0)) {
      const RenderVertex c = Crossing(p, q, dp, dq);
      inside.push_back(c);
      outside.push_back(c);
    }
  }
}

}  // namespace render
