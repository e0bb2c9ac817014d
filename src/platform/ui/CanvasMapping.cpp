/*
 * Converts points between screen pixels, canvas units and world units. ForScaler and Unscaled both
 * build their result through one helper, so the scale, canvas size and world ratio in a mapping
 * agree with each other. The CanvasScreen functions apply the same conversions to one stored
 * screen size, shared by the whole process.
 */
#include "platform/ui/CanvasMapping.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr Vector2 kReference{1080, 1920};
Vector2 g_screen{540, 960};

// A scale that is not positive becomes 1, so dividing by scaleFactor stays defined. A canvas
// without height gets a world ratio of 0, which WorldToCanvas tests before it divides.
CanvasMapping Make(Vector2 screen, float scale) {
  CanvasMapping m;
  m.screenSize = screen;
  m.scaleFactor = scale > 0 ? scale : 1.f;
  m.canvasSize = screen / m.scaleFactor;
  m.worldPerCanvasUnit = m.canvasSize.y > 0 ? kCameraWorldHeight / m.canvasSize.y : 0.f;
  return m;
}
}  // namespace

CanvasMapping CanvasMapping::ForScaler(Vector2 screen, Vector2 reference, float match) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return Make(screen, 1.f);
  const float t = Math::Clamp01(match);
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // Blending logarithms averages ratios: width ratio 0.5 and height ratio 2 at match 0.5 give -1
  // and 1, blended to 0, so scale 1 rather than 1.25.
  return Make(screen, std::exp2(Math::Lerp(logWidth, logHeight, t)));
}

CanvasMapping CanvasMapping::Unscaled(Vector2 screen) { return Make(screen, 1.f); }

Vector2 CanvasMapping::ScreenToCanvas(Vector2 px) const {
  return {px.x / scaleFactor, (screenSize.y - px.y) / scaleFactor};
}

Vector2 CanvasMapping::CanvasToScreen(Vector2 c) const {
  return {c.x * scaleFactor, screenSize.y - c.y * scaleFactor};
}

Vector2 CanvasMapping::CanvasToWorld(Vector2 c) const { return (c - canvasSize / 2) * worldPerCanvasUnit; }

Vector2 CanvasMapping::WorldToCanvas(Vector2 w) const {
  return worldPerCanvasUnit > 0 ? w / worldPerCanvasUnit + canvasSize / 2 : canvasSize / 2;
}

Vector2 CanvasMapping::WorldToScreen(Vector2 screen, Vector2 w) {
  const float ppu = screen.y / kCameraWorldHeight;
  return {screen.x / 2 + w.x * ppu, screen.y / 2 - w.y * ppu};
}

Vector2 CanvasMapping::ScreenToWorld(Vector2 screen, Vector2 px) {
  const float ppu = screen.y / kCameraWorldHeight;
  if (ppu <= 0) return {};
  return {(px.x - screen.x / 2) / ppu, (screen.y / 2 - px.y) / ppu};
}

namespace CanvasScreen {
Vector2 Size() { return g_screen; }
void SetSize(Vector2 pixels) {
  // A size with a zero or negative side is ignored and the last good one stays.
  if (pixels.x > 0 && pixels.y > 0) g_screen = pixels;
}
CanvasMapping ReferenceMapping() { return CanvasMapping::ForScaler(g_screen, kReference, 1.f); }
Vector2 WorldToScreen(Vector2 world) { return CanvasMapping::WorldToScreen(g_screen, world); }
Vector2 ScreenToWorld(Vector2 px) { return CanvasMapping::ScreenToWorld(g_screen, px); }
}  // namespace CanvasScreen
