// The size an SVG picture declares, read from any text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/SvgSize.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Vector2 measured;
  std::string why;
  if (render::ReadSvgSize(text, measured, &why) &&
      !(measured.x >= render::kSmallestSvgSide && measured.x <= render::kLargestSvgSide &&
        measured.y >= render::kSmallestSvgSide && measured.y <= render::kLargestSvgSide)) {
    __builtin_trap();  // a size outside the limits must never come out
  }
  return 0;
}
