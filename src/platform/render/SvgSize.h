#pragma once
// The size an SVG picture declares on its root element, read by hand: the width and height
// attributes (plain numbers or "px"), else the last two numbers of its viewBox. Linear in the
// text, no regular expressions, no exceptions, whatever the file holds.
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace render {

// Sides outside this range (pixels) are refused: no sprite is drawn that small or that large.
inline constexpr float kSmallestSvgSide = 0.01f;
inline constexpr float kLargestSvgSide = 16384.f;

// False when the text has no <svg> element or it declares no usable size; `why` (if given)
// then says what was wrong.
bool ReadSvgSize(std::string_view svg, Vector2& size, std::string* why = nullptr);

}  // namespace render
