#pragma once
// How the portrait canvas meets the screen and the 2D world.
//
//   screen pixels  origin at the top-left corner, y down (as SDL reports them)
//   canvas units   the 1080 × 1920 reference layout, origin at the canvas's bottom-left, y up;
//                  screen pixels = canvas units × scaleFactor
//   world units    the 2D world, origin at the screen centre, y up; the camera shows
//                  `kCameraWorldHeight` units of height, so world = canvas × worldPerCanvasUnit
//
// The camera is centred on the canvas, so world (0, 0) is the canvas centre and the screen
// centre at once. Physics bodies under a canvas therefore move in world units while the
// layout is authored in canvas units.
#include "platform/engine/Math.h"

constexpr float kCameraWorldHeight = 10.f;

struct CanvasMapping {
  Vector2 screenSize{540, 960};  // pixels
  float scaleFactor = 0.5f;      // screen pixels per canvas unit
  Vector2 canvasSize{1080, 1920};
  float worldPerCanvasUnit = kCameraWorldHeight / 1920.f;

  // The mapping a scaler makes: `match` 0 follows the width, 1 the height, between them a
  // blend in log space (a common engine's "match width or height").
  static CanvasMapping ForScaler(Vector2 screenSize, Vector2 referenceResolution, float match);
  // A canvas without a scaler: one canvas unit per screen pixel.
  static CanvasMapping Unscaled(Vector2 screenSize);

  float pixelsPerWorldUnit() const { return screenSize.y / kCameraWorldHeight; }

  Vector2 ScreenToCanvas(Vector2 px) const;
  Vector2 CanvasToScreen(Vector2 canvas) const;
  Vector2 CanvasToWorld(Vector2 canvas) const;
  Vector2 WorldToCanvas(Vector2 world) const;
  // The camera's view: these do not depend on the canvas, only on the screen.
  Vector2 WorldToScreen(Vector2 world) const { return WorldToScreen(screenSize, world); }
  Vector2 ScreenToWorld(Vector2 px) const { return ScreenToWorld(screenSize, px); }
  static Vector2 WorldToScreen(Vector2 screenSize, Vector2 world);
  static Vector2 ScreenToWorld(Vector2 screenSize, Vector2 px);
};

// The size of the screen the canvases are laid out for: the drawing device's output, or
// 540 × 960 (the headless surface) until a device says otherwise.
namespace CanvasScreen {
Vector2 Size();
void SetSize(Vector2 pixels);
// The mapping of the reference layout (1080 × 1920, match height) on the current screen,
// for input given in canvas units (scripted taps) when no scaled canvas says otherwise.
CanvasMapping ReferenceMapping();
Vector2 WorldToScreen(Vector2 world);
Vector2 ScreenToWorld(Vector2 px);
}  // namespace CanvasScreen
