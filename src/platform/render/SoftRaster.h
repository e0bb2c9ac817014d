#pragma once
// Drawing on the CPU straight into a headless device's RGBA surface. A convex polygon is
// scanned row by row; every pixel whose centre lies inside takes the texel under that centre
// (the nearest one, texture coordinates following the polygon linearly) times the colour,
// blended over what is there as SDL's "blend" mode does (straight alpha). Opaque pictures are
// copied without blending, whole rows at a time where the picture lands texel for pixel.
//
// It touches no SDL state and allocates nothing.
#include <cstdint>

#include "platform/render/RenderTypes.h"

namespace render {

// The pixels drawn into: RGBA8 rows top to bottom, `pitch` bytes apart.
struct SoftTarget {
  std::uint8_t* pixels = nullptr;
  int pitch = 0;
  int width = 0, height = 0;
};

// A picture to sample: tightly packed RGBA8 rows top to bottom.
struct SoftPicture {
  const std::uint8_t* rgba = nullptr;
  int width = 0, height = 0;
  bool opaque = false;  // every texel has alpha 255
};

// Fills the convex polygon (any winding, at least 3 corners) with `picture`, or with the
// vertex colours alone when it is null.
void SoftFillConvex(const SoftTarget& target, const SoftPicture* picture, const RenderVertex* vertices, int count);

// Sets every pixel of the target to `color`.
void SoftClear(const SoftTarget& target, Color color);

}  // namespace render
