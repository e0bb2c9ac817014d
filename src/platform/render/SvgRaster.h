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

// A picture of nothing but soft gradients may say on its root element that it can be
// rasterised at a fraction of the size it is drawn at and stretched up with linear filtering,
// e.g. data-raster-scale="0.5": it then differs from the full raster by a few levels of 255
// and takes a third of the time. Pictures with edges or thin lines must not say so.
inline constexpr std::string_view kReducedRasterAttribute = "data-raster-scale";
inline constexpr float kSmallestRasterScale = 0.125f;
// The scale the root element asks for; 1 when it asks for none or for one outside
// [kSmallestRasterScale, 1).
float ReducedRasterScale(std::string_view svg);

// The rasteriser's picture of `svg` asked for at `size` (its own aspect rules apply, and its
// reduced raster scale), through the disk cache of RasterCache.h when that is on. Null when
// it cannot.
SDL_Surface* RasterizeSvgText(std::string_view svg, PixelSize size);

// Rasterises `svg` at `size`; null (with `error`) when it cannot.
SDL_Surface* RasterizeSvgAt(std::string_view svg, Vector2 natural, PixelSize size, std::string& error);

}  // namespace render
