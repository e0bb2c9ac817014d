/*
 * Works out the 9:16 size a resized window settles on, in whole pixels.
 */
#include "platform/runtime/WindowAspect.h"

#include <algorithm>

namespace WindowAspect {

namespace {

// Adding half the divisor rounds to the nearest pixel: width 100 gives (1600 + 4) / 9 = 178, where
// plain division gives 177.
int HeightFor(int width) { return (width * kPhoneHeight + kPhoneWidth / 2) / kPhoneWidth; }
int WidthFor(int height) { return (height * kPhoneWidth + kPhoneHeight / 2) / kPhoneHeight; }

}  // namespace

Size Settle(Size before, Size now, Size limit) {
  const bool widthOnly = now.width != before.width && now.height == before.height;
  Size out = widthOnly ? Size{now.width, HeightFor(now.width)} : Size{WidthFor(now.height), now.height};
  // Too tall or too wide for the screen: shrink both sides together.
  if (limit.height > 0 && out.height > limit.height) out = {WidthFor(limit.height), limit.height};
  if (limit.width > 0 && out.width > limit.width) out = {limit.width, HeightFor(limit.width)};
  // A side dragged to nothing still leaves at least one pixel.
  out.width = std::max(out.width, 1);
  out.height = std::max(out.height, 1);
  return out;
}

}  // namespace WindowAspect
