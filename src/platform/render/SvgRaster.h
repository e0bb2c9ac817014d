#pragma once
// Rasterising an SVG picture at exactly the pixel size it is drawn at on screen, stretched to
// it along each axis as the drawing would stretch it: the root element is given that width and
// height with preserveAspectRatio="none" (and its own size as viewBox when it has none), so the
// rasteriser fills the whole size. Drawing such a picture then copies texel for pixel.
#include <SDL2/SDL.h>

#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/render/RenderTypes.h"

namespace render {

// The SVG text with its root element sized to `size`; empty when there is no root element.
// `natural` is the document's own size (used as viewBox when it declares none).
std::string SvgSizedTo(std::string_view svg, Vector2 natural, PixelSize size);

// The rasteriser's picture of `svg` asked for at `size` (its own aspect rules apply), through
// the disk cache of RasterCache.h when that is on. Null when it cannot.
SDL_Surface* RasterizeSvgText(std::string_view svg, PixelSize size);

// Rasterises `svg` at `size`; null (with `error`) when it cannot.
SDL_Surface* RasterizeSvgAt(std::string_view svg, Vector2 natural, PixelSize size, std::string& error);

}  // namespace render
