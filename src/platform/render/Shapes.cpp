#include "platform/render/Shapes.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

// Maps the quad's own coordinates (s from left to right, t from bottom to top, both 0..1)
// to screen pixels and texture coordinates.
struct QuadFrame {
  Vector2 origin, along, up;  // bottom-left corner; bottom edge; left edge
  UvRect uv;
  Color tint;

  QuadFrame(const Vector2 corners[4], const UvRect& uv_, Color tint_)
      : origin(corners[0]), along(corners[3] - corners[0]), up(corners[1] - corners[0]), uv(uv_), tint(tint_) {}

  RenderVertex At(float s, float t) const { return AtUv(s, t, uv.u0 + (uv.u1 - uv.u0) * s, uv.v1 + (uv.v0 - uv.v1) * t); }
  RenderVertex AtUv(float s, float t, float u, float v) const { return {origin + along * s + up * t, {u, v}, tint}; }
};

void DrawRegion(Device& device, const Texture* texture, const QuadFrame& frame, float s0, float t0, float s1, float t1,
                const ClipStack& clip) {
  const RenderVertex quad[4] = {frame.At(s0, t0), frame.At(s0, t1), frame.At(s1, t1), frame.At(s1, t0)};
  device.DrawPolygon(texture, quad, 4, clip);
}

// A border no wider than `most`, and 0 when negative or not a number: a hand-edited border
// table can hold anything, and a border past the picture (or past the quad, once scaled)
// would carry texture coordinates beyond what the drawing's fixed-point walk can hold.
float HeldBorder(float value, float most) { return value >= 0 ? std::min(value, most) : 0.f; }

// Shrinks two opposite borders in proportion when together they exceed `length`.
void FitBorders(float length, float& a, float& b) {
  if (a + b > length && a + b > 0) {
    const float f = length / (a + b);
    a *= f;
    b *= f;
  }
}

// The texture coordinate of a slice line `texels` in from the start of a side `size` long.
// SDL's software renderer turns texture coordinates into whole source texels by truncation,
// and k/size times size can land a hair below k in floats: the line is moved a 1/512 texel
// inwards so it truncates to k. Other renderers do not see the difference.
float SliceLine(float texels, float size) { return (texels + 1.f / 512.f) / size; }

// Screen positions of a nine-slice's cell lines: x[i] at s[i], y[i] at t[i].
struct CellLines {
  float x[4], y[4];
};

// For a quad upright on the screen, its cell lines put on whole pixels, each where the pixel
// centres on either side of it stay on their side (as every drawing path fills by pixel
// centres). Each cell then covers whole pixels and shares its edges exactly with its
// neighbours: SDL's software renderer cuts a cell's corner and size to whole pixels each on
// its own, which otherwise leaves a line of pixels unpainted between two cells (a light seam
// across a dark-tinted panel). False for a turned quad, which keeps its lines as they are.
bool UprightCellLines(const QuadFrame& frame, const float s[4], const float t[4], CellLines& out) {
  if (frame.along.y != 0 || frame.up.x != 0) return false;
  const auto onPixels = [](float edge) { return std::ceil(edge - 0.5f); };
  for (int i = 0; i < 4; ++i) {
    out.x[i] = onPixels(frame.origin.x + frame.along.x * s[i]);
    out.y[i] = onPixels(frame.origin.y + frame.up.y * t[i]);
  }
  return true;
}

// Where a ray from the centre at `degrees` (0 = right, 90 = up) leaves the unit square.
Vector2 SquareEdgePoint(float degrees) {
  const float r = degrees * kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  const float k = 0.5f / std::max(std::fabs(c), std::fabs(s));
  return {0.5f + c * k, 0.5f + s * k};
}

void DrawRadial(Device& device, const Texture* texture, const QuadFrame& frame, const FillSpec& fill,
                const ClipStack& clip) {
  static constexpr float kStart[] = {-90.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
  const float start = kStart[std::clamp(fill.origin, 0, 3)];
  const float direction = fill.clockwise ? -1.f : 1.f;
  const float sweep = Math::Clamp01(fill.amount) * 360.f;
  // Pieces end at every multiple of 45°, where the rays pass the square's corners, so each
  // piece is a triangle against one edge: convex, as DrawPolygon needs.
  const RenderVertex centre = frame.At(0.5f, 0.5f);
  float done = 0;
  while (done < sweep) {
    const float angle = start + direction * done;
    const float toBoundary = 45.f - std::fmod(std::fmod(angle * direction, 45.f) + 45.f, 45.f);
    const float step = std::min(sweep - done, toBoundary > 1e-4f ? toBoundary : 45.f);
    const Vector2 a = SquareEdgePoint(angle), b = SquareEdgePoint(angle + direction * step);
    const RenderVertex piece[3] = {centre, frame.At(a.x, a.y), frame.At(b.x, b.y)};
    device.DrawPolygon(texture, piece, 3, clip);
    done += step;
  }
}

}  // namespace

void DrawSliced(Device& device, const Texture* texture, const Vector2 corners[4], Vector4 border, float borderScale,
                Color tint, const ClipStack& clip, bool fillCenter) {
  if (tint.a <= 0) return;
  const Vector2 natural = texture ? texture->NaturalSize() : Vector2{};
  const float width = (corners[3] - corners[0]).Length(), height = (corners[1] - corners[0]).Length();
  if (!texture || natural.x <= 0 || natural.y <= 0 || width <= 0 || height <= 0) {
    device.DrawQuad(texture, corners, UvRect::Full(), tint, clip);
    return;
  }
  border = {HeldBorder(border.x, natural.x), HeldBorder(border.y, natural.y), HeldBorder(border.z, natural.x),
            HeldBorder(border.w, natural.y)};
  float left = HeldBorder(border.x * borderScale, width), bottom = HeldBorder(border.y * borderScale, height);
  float right = HeldBorder(border.z * borderScale, width), top = HeldBorder(border.w * borderScale, height);
  FitBorders(width, left, right);
  FitBorders(height, bottom, top);
  // Cell lines in the quad's own coordinates and in texture coordinates (v runs down).
  const float s[4] = {0, left / width, 1 - right / width, 1};
  const float t[4] = {0, bottom / height, 1 - top / height, 1};
  const float u[4] = {0, SliceLine(border.x, natural.x), SliceLine(natural.x - border.z, natural.x), 1};
  const float v[4] = {1, SliceLine(natural.y - border.y, natural.y), SliceLine(border.w, natural.y), 0};
  const QuadFrame frame(corners, UvRect::Full(), tint);
  CellLines lines;
  const bool upright = UprightCellLines(frame, s, t, lines);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (!fillCenter && row == 1 && col == 1) continue;
      if (s[col + 1] <= s[col] || t[row + 1] <= t[row]) continue;
      RenderVertex cell[4] = {
          frame.AtUv(s[col], t[row], u[col], v[row]),
          frame.AtUv(s[col], t[row + 1], u[col], v[row + 1]),
          frame.AtUv(s[col + 1], t[row + 1], u[col + 1], v[row + 1]),
          frame.AtUv(s[col + 1], t[row], u[col + 1], v[row]),
      };
      if (upright) {
        const float x0 = lines.x[col], x1 = lines.x[col + 1], y0 = lines.y[row], y1 = lines.y[row + 1];
        if (x0 == x1 || y0 == y1) continue;  // it covers no pixel
        cell[0].position = {x0, y0};
        cell[1].position = {x0, y1};
        cell[2].position = {x1, y1};
        cell[3].position = {x1, y0};
      }
      device.DrawPolygon(texture, cell, 4, clip);
    }
  }
}

void DrawFilled(Device& device, const Texture* texture, const Vector2 corners[4], const UvRect& uv, Color tint,
                const FillSpec& fill, const ClipStack& clip) {
  const float amount = Math::Clamp01(fill.amount);
  if (tint.a <= 0 || amount <= 0) return;
  if (amount >= 1) {
    device.DrawQuad(texture, corners, uv, tint, clip);
    return;
  }
  const QuadFrame frame(corners, uv, tint);
  switch (fill.method) {
    case FillMethod::Horizontal:
      if (fill.origin == static_cast<int>(FillOriginHorizontal::Right)) DrawRegion(device, texture, frame, 1 - amount, 0, 1, 1, clip);
      else DrawRegion(device, texture, frame, 0, 0, amount, 1, clip);
      break;
    case FillMethod::Vertical:
      if (fill.origin == static_cast<int>(FillOriginVertical::Top)) DrawRegion(device, texture, frame, 0, 1 - amount, 1, 1, clip);
      else DrawRegion(device, texture, frame, 0, 0, 1, amount, clip);
      break;
    case FillMethod::Radial360:
      DrawRadial(device, texture, frame, fill, clip);
      break;
  }
}

}  // namespace render
