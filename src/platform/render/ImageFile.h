#pragma once
// Reading picture files into SDL surfaces: SVG rasterised at a chosen scale of its natural
// size (SDL2_image's nanosvg), every other format SDL2_image knows (PNG first of all) as stored.
#include <SDL2/SDL.h>

#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/render/RenderTypes.h"

namespace render {

struct ImageFile {
  SDL_Surface* surface = nullptr;  // owned by the caller; null on failure
  Vector2 naturalSize;             // the authored size in pixels
  std::string error;               // why it failed
  bool softContent = false;        // an SVG of soft gradients only (see SvgRaster.h)
};

// Reads `path`. An SVG is rasterised at round(natural size × rasterScale) pixels (at least
// 1 × 1); other formats ignore the scale.
ImageFile ReadImageFile(const std::string& path, float rasterScale);

// Reads `path` drawn at exactly `size` pixels: an SVG is rasterised stretched to that size
// along each axis (see SvgRaster.h); other formats are read as stored.
ImageFile ReadImageFileSized(const std::string& path, PixelSize size);

bool IsSvgPath(std::string_view path);

// The size an SVG document declares on its root element: width and height (plain numbers or
// "px"), else its viewBox. False when neither can be read.
bool ParseSvgSize(std::string_view svg, Vector2& size);

}  // namespace render
