/*
 * Compares the shift between texel and pixel coordinates at every corner: it must be a whole
 * number and the same throughout.
 */
#include "platform/render/TexelForPixel.h"

#include <cmath>

namespace render {

bool TexelForPixel(const RenderVertex* v, int count, PixelSize raster) {
  constexpr float kTolerance = 1e-3f;  // texels
  const float w = static_cast<float>(raster.width), h = static_cast<float>(raster.height);
  // A 64-texel picture spanning x 10 to 74 gives 0 - 10 and 64 - 74, both -10.
  const float offsetX = v[0].uv.x * w - v[0].position.x, offsetY = v[0].uv.y * h - v[0].position.y;
  if (std::fabs(offsetX - std::round(offsetX)) > kTolerance || std::fabs(offsetY - std::round(offsetY)) > kTolerance) {
    return false;
  }
  for (int i = 1; i < count; ++i) {
    if (std::fabs(v[i].uv.x * w - v[i].position.x - offsetX) > kTolerance ||
        std::fabs(v[i].uv.y * h - v[i].position.y - offsetY) > kTolerance) {
      return false;
    }
  }
  return true;
}

}  // namespace render
