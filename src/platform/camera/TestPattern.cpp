/*
 * Paints a test camera's picture in software, straight into an RGBA8 frame. DrawTestPattern sizes
 * the frame and then paints bars, band, arrow and label in that order, later layers covering
 * earlier ones. Movement depends only on the `seconds` passed in, so the same arguments give the
 * same picture. The label is the costly part: RenderPatternLabel makes it once as a coverage map,
 * which can then be blended into any number of frames.
 */
#include "platform/camera/TestPattern.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/render/Font.h"

namespace camera {

namespace {

constexpr int kBarsHeight = 540;
constexpr int kBarWidth = kTestPatternWidth / 8;
constexpr double kBarSpeed = 120;  // pixels a second
constexpr int kBoxSize = 100;
// The box's left edge runs from 450 to 730 and its right edge from 550 to 830, inside the central
// third of 1280 pixels (about 427 to 853).
constexpr int kBoxSwing = 140;
constexpr int kArrowHeight = 60;

struct Rgb {
  std::uint8_t r, g, b;
};

// The classic bars at three-quarter strength.
constexpr std::array<Rgb, 8> kBars = {{{191, 191, 191}, {191, 191, 0}, {0, 191, 191}, {0, 191, 0},
                                       {191, 0, 191}, {191, 0, 0}, {0, 0, 191}, {64, 64, 64}}};
// The band's colour per device, so two test cameras differ at a glance.
constexpr std::array<Rgb, 4> kBands = {{{20, 60, 140}, {140, 40, 40}, {30, 120, 60}, {120, 80, 20}}};

void Put(std::uint8_t* p, Rgb c) {
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = 255;
}

// Does no bounds check; callers clip first.
std::uint8_t* Pixel(CameraFrame& f, int x, int y) { return f.rgba.data() + (static_cast<size_t>(y) * f.width + x) * 4; }

// Clips to the frame. The right edge comes from the unclipped `x0`, so x0 = -5 with w = 10 fills
// columns 0 to 4 and does not shift the rectangle.
void FillRect(CameraFrame& f, int x0, int y0, int w, int h, Rgb c) {
  const int x1 = std::min(x0 + w, f.width), y1 = std::min(y0 + h, f.height);
  for (int y = std::max(y0, 0); y < y1; ++y) {
    for (int x = std::max(x0, 0); x < x1; ++x) Put(Pixel(f, x, y), c);
  }
}

void DrawBars(double seconds, CameraFrame& f) {
  // fmod keeps the offset within one cycle of the bars, about 10.7 seconds, so the cast stays in
  // range in a long run. At 2 seconds the offset is 240, and column 0 shows bar 240 / 160 = 1.
  const int offset = static_cast<int>(std::fmod(seconds * kBarSpeed, kTestPatternWidth));
  std::uint8_t* first = Pixel(f, 0, 0);
  for (int x = 0; x < f.width; ++x) Put(first + x * 4, kBars[((x + offset) % kTestPatternWidth) / kBarWidth]);
  const size_t rowBytes = static_cast<size_t>(f.width) * 4;
  // The bars do not vary with height, so one row is computed and copied down.
  for (int y = 1; y < kBarsHeight; ++y) std::memcpy(Pixel(f, 0, y), first, rowBytes);
}

void DrawBand(double seconds, int device, CameraFrame& f) {
  // The colours repeat after four devices: device 5 gets entry 1.
  FillRect(f, 0, kBarsHeight, f.width, f.height - kBarsHeight, kBands[static_cast<size_t>(device) % kBands.size()]);
  // The box swings about the middle, which stays in view however a screen crops the picture.
  const int x = f.width / 2 - kBoxSize / 2 + static_cast<int>(kBoxSwing * std::sin(seconds * 2.0));
  FillRect(f, x, kBarsHeight + (f.height - kBarsHeight - kBoxSize) / 2, kBoxSize, kBoxSize, {250, 250, 250});
}

void DrawArrow(CameraFrame& f) {
  const int tipY = 16;
  for (int row = 0; row < kArrowHeight; ++row) {
    // Each row is two pixels wider than the one above: 1 pixel at y = 16, 119 pixels at y = 75.
    FillRect(f, f.width / 2 - row, tipY + row, 2 * row + 1, 1, {255, 255, 255});
  }
}

void DrawLabel(const PatternLabel& label, CameraFrame& f) {
  // An empty label, as when the font did not open, draws no dark plate either.
  if (label.width <= 0) return;
  constexpr int pad = 24;
  const int x0 = (f.width - label.width) / 2, y0 = (f.height - label.height) / 2;
  FillRect(f, x0 - pad, y0 - pad, label.width + 2 * pad, label.height + 2 * pad, {16, 16, 16});
  for (int y = 0; y < label.height; ++y) {
    if (y0 + y < 0 || y0 + y >= f.height) continue;
    for (int x = 0; x < label.width; ++x) {
      const int a = label.coverage[static_cast<size_t>(y) * label.width + x];
      if (a == 0 || x0 + x < 0 || x0 + x >= f.width) continue;
      std::uint8_t* p = Pixel(f, x0 + x, y0 + y);
      // Blends white over the plate by coverage: 128 over a value of 16 gives (16 * 127 + 255 *
      // 128) / 255 = 135. Alpha stays 255.
      for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((p[c] * (255 - a) + 255 * a) / 255);
    }
  }
}

}  // namespace

// Works in two passes, because the width needed for centring is known only when every line has
// been rendered. The first pass collects surfaces and measures them, the second copies them into
// the map and frees them.
PatternLabel RenderPatternLabel(const std::vector<std::string>& lines, int pixelSize) {
  PatternLabel label;
  render::FontLibrary fonts;
  render::Font* font = fonts.Get(pixelSize, true);
  if (!font) return label;
  std::vector<SDL_Surface*> rendered;
  for (const std::string& line : lines) {
    SDL_Surface* raw = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font->Handle(), line.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    // Empty lines and lines that fail to render are left out and take up no height.
    if (!rgba) continue;
    rendered.push_back(rgba);
    label.width = std::max(label.width, rgba->w);
    label.height += rgba->h;
  }
  label.coverage.assign(static_cast<size_t>(label.width) * label.height, 0);
  int top = 0;
  for (SDL_Surface* line : rendered) {
    const int left = (label.width - line->w) / 2;  // each line centred
    for (int y = 0; y < line->h; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(line->pixels) + static_cast<size_t>(y) * line->pitch;
      std::uint8_t* out = label.coverage.data() + static_cast<size_t>(top + y) * label.width + left;
      // The text is rendered in white, so its shape lies in the alpha byte alone.
      for (int x = 0; x < line->w; ++x) out[x] = row[x * 4 + 3];
    }
    top += line->h;
    SDL_FreeSurface(line);
  }
  return label;
}

void DrawTestPattern(double seconds, int device, const PatternLabel& label, CameraFrame& frame) {
  frame.width = kTestPatternWidth;
  frame.height = kTestPatternHeight;
  // A reused buffer may still hold an older picture. None of it shows, since bars (rows 0 to 539)
  // and band (540 to 719) together cover the whole frame.
  frame.rgba.resize(static_cast<size_t>(kTestPatternWidth) * kTestPatternHeight * 4);
  DrawBars(seconds, frame);
  DrawBand(seconds, device, frame);
  DrawArrow(frame);
  DrawLabel(label, frame);
}

}  // namespace camera
