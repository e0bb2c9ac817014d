#pragma once
// Drawing on the CPU into an RGBA surface (a headless device's, or the frame of a window
// drawn on the CPU). A convex polygon is scanned row by row; every pixel whose centre lies
// inside takes the texel under that centre (texture coordinates following the polygon
// linearly) times the colour, blended over what is there as SDL's "blend" mode does (straight
// alpha). The texel is the nearest one. A target that asks for it (a window's frame, which
// should look as the GPU draws it) mixes the four texels around the centre instead in a
// picture with edges turned by an angle that is no quarter turn, as a GPU's linear filter
// does, so that the edges inside the picture do not show as steps; headless frames keep the
// exact texels, and their cost.
//
// Opaque pictures are copied without blending, whole rows at a time where the picture lands
// texel for pixel. Untinted pictures with transparency are blended a row at a time (the
// texels under a stretched or turned one gathered first), four pixels at once where the
// processor has SSE2 and eight where it has AVX2 (chosen as the program runs), to the same bytes.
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
  bool smoothTurns = false;  // mix texels in turned pictures (see above)
  // Only rows from rowBegin up to (not including) rowEnd are drawn: a band of the frame that
  // one thread draws while others draw the rest (see SoftBands.h). Every pixel comes out as
  // it does when the whole frame is drawn at once.
  int rowBegin = 0, rowEnd = 1 << 30;
};

// A picture to sample: tightly packed RGBA8 rows top to bottom.
struct SoftPicture {
  const std::uint8_t* rgba = nullptr;
  int width = 0, height = 0;
  bool opaque = false;  // every texel has alpha 255
  bool soft = false;    // soft gradients only: never mixed between texels, even turned
};

// Fills the convex polygon (any winding, at least 3 corners) with `picture`, or with the
// vertex colours alone when it is null.
void SoftFillConvex(const SoftTarget& target, const SoftPicture* picture, const RenderVertex* vertices, int count);
// Fills only `part`, a convex piece of the polygon `whole`, shaded as the whole is: its pixels
// come out as they do when the whole is drawn (see Occluder.h, which cuts pieces so).
void SoftFillConvexPart(const SoftTarget& target, const SoftPicture* picture, const RenderVertex* part, int partCount,
                        const RenderVertex* whole, int wholeCount);

// Sets every pixel of the target (within its rows) to `color`.
void SoftClear(const SoftTarget& target, Color color);

}  // namespace render
