#pragma once
// Writing the screen to a PNG file. Screenshots are written often in scripted runs, so the
// file is compressed with a fast zlib level and one simple row filter: a little larger than
// the smallest PNG, many times quicker to write. A picture without transparency is written
// as RGB (it reads back the same, fully opaque).
#include <string>

#include "platform/render/RenderTypes.h"

namespace render {

// Writes `pixels` (RGBA8) to `path`; false with `error` saying why when it cannot.
bool WritePng(const std::string& path, const PixelBuffer& pixels, std::string& error);

}  // namespace render
