#include "platform/render/ShownHull.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

double Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// Andrew's monotone chain; the result runs one way round with no three corners on a line.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
  std::sort(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }),
               points.end());
  if (points.size() < 3) return {};
  std::vector<Vector2> hull(2 * points.size());
  std::size_t k = 0;
  for (const Vector2 p : points) {  // the lower chain
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {  // the upper chain
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  return hull;
}

}  // namespace

std::vector<Vector2> ShownHull::Of(const std::uint8_t* rgba, int width, int height, int pitch) {
  if (!rgba || width <= 0 || height <= 0) return {};
  // Each band of kBand rows gives the outer corners of the first and last texels that show in it.
  std::vector<Vector2> corners;
  for (int top = 0; top < height; top += kBand) {
    const int bottom = std::min(height, top + kBand);
    int first = width, last = -1;  // texel columns that show
    for (int y = top; y < bottom; ++y) {
      const std::uint8_t* row = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
      for (int x = 0; x < first; ++x) {
        if (row[x * 4 + 3] != 0) {
          first = x;
          break;
        }
      }
      for (int x = width - 1; x > last; --x) {
        if (row[x * 4 + 3] != 0) {
          last = x;
          break;
        }
      }
    }
    if (last < 0) continue;
    const float left = static_cast<float>(first), right = static_cast<float>(last + 1);
    for (const float x : {left, right}) {
      corners.push_back({x, static_cast<float>(top)});
      corners.push_back({x, static_cast<float>(bottom)});
    }
  }
  std::vector<Vector2> hull = ConvexHull(std::move(corners));
  const double whole = double(width) * height;
  if (hull.empty()) return {};
  // Math's sign is for y up: a positive area runs clockwise on the screen (y down).
  const double area = Math::PolygonSignedArea(hull.data(), static_cast<int>(hull.size()));
  if (std::abs(area) > whole * (1 - kLeastSaving)) return {};
  if (area < 0) std::reverse(hull.begin(), hull.end());
  for (Vector2& p : hull) p = {p.x / static_cast<float>(width), p.y / static_cast<float>(height)};
  return hull;
}

}  // namespace render
