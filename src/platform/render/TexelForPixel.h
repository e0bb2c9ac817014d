#pragma once
// Whether the polygon shows its picture texel for pixel and upright: every pixel centre it
// covers falls on a texel's centre, where the linear filter gives that texel alone. Such
// draws sample the nearest texel instead, the same picture at a fraction of the cost on a
// software GL (most of the game screen: backgrounds, glass, labels, buttons). `raster` is the
// picture's size in texels; a mirrored, turned or scaled picture, or one standing half a pixel
// off the texel grid, is not drawn texel for pixel.
#include "platform/render/RenderTypes.h"

namespace render {

bool TexelForPixel(const RenderVertex* vertices, int count, PixelSize raster);

}  // namespace render
