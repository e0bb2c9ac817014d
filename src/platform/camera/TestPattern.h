#pragma once
// The picture of a test camera: colour bars that scroll, a box that slides to and fro along a
// band in the device's own colour, an arrow at the top edge (so a turned picture shows which
// way is up) and the device's name in the middle, so a screenshot tells which camera plays.
// What matters is kept near the middle: a portrait screen filled with a landscape picture
// shows only its central third.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/camera/FrameSource.h"

namespace camera {

constexpr int kTestPatternWidth = 1280;
constexpr int kTestPatternHeight = 720;

// A line of text as coverage (0..255) per pixel, rows top first.
struct PatternLabel {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
};

// `lines` in DejaVu Sans Bold at `pixelSize`, each centred under the one before; empty when
// the font cannot be opened.
PatternLabel RenderPatternLabel(const std::vector<std::string>& lines, int pixelSize);

// The picture at `seconds` for device number `device` into `frame` (sized to
// kTestPatternWidth × kTestPatternHeight). Allocates only when the frame had another size.
void DrawTestPattern(double seconds, int device, const PatternLabel& label, CameraFrame& frame);

}  // namespace camera
