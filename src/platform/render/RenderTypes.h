#pragma once
// Plain types shared by the drawing backend.
//
// Screen space: pixels of the device's output, origin at the top-left pixel's corner, x to the
// right, y DOWN (as SDL draws). Pixel (i, j) covers [i, i+1) x [j, j+1); its centre is
// (i + 0.5, j + 0.5).
//
// Quads are given by four corners in screen pixels, always in this order:
//   corners[0] bottom-left, corners[1] top-left, corners[2] top-right, corners[3] bottom-right
// "bottom", "top", "left", "right" name the corners of the picture itself (where its bottom-left
// texel lands), so a rotated or mirrored quad is just a different set of corners. The quad is
// expected to be a parallelogram (a rotated, scaled rectangle).
//
// Texture coordinates: u runs left to right, v runs top to bottom of the picture, both 0..1
// over the whole texture.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace render {

// The part of a texture a quad shows. (u0, v0) is the picture's top-left, (u1, v1) its
// bottom-right; swap them to mirror.
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  constexpr bool operator==(const UvRect&) const = default;
  static constexpr UvRect Full() { return {}; }
};

// One corner of a polygon on its way to the screen.
struct RenderVertex {
  Vector2 position;  // screen pixels
  Vector2 uv;        // texture coordinates (ignored without a texture)
  Color color;       // multiplies the texture, or is the colour itself without one
};

// Twice the signed area of the polygon's corners, positive when they run clockwise on the
// screen (y down), in double precision: a sliver of a large polygon still tells its size.
inline double TwiceSignedArea(const RenderVertex* v, int count) {
  double twice = 0;
  for (int i = 0; i < count; ++i) {
    const Vector2 a = v[i].position, b = v[(i + 1) % count].position;
    twice += double(a.x) * b.y - double(b.x) * a.y;
  }
  return twice;
}

// An RGBA8 copy of the screen: 4 bytes a pixel (r, g, b, a), rows top to bottom, no padding.
struct PixelBuffer {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  // The pixel at column x, row y (from the top); x, y must be inside.
  const uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

struct PixelSize {
  int width = 0, height = 0;
  constexpr bool operator==(const PixelSize&) const = default;
};

// Counts of what one frame drew; reset by Device::BeginFrame.
struct FrameStats {
  int polygons = 0;     // polygons submitted to DrawPolygon / DrawQuad
  int culled = 0;       // of those, clipped away entirely
  int triangles = 0;    // triangles handed to SDL
  int batches = 0;      // SDL_RenderGeometry calls
  int filterChanges = 0;  // textures switched between nearest and linear sampling
  int uploads = 0;      // pictures sent to the renderer: textures made or updated, the CPU's frame
  int hidden = 0;       // polygons drawn in part or not at all: a later opaque one hides the rest
  double filled = 0;    // through the renderer: the pixels it was asked to fill (overdraw counted)
};

}  // namespace render
