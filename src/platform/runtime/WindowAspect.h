#pragma once
// The window is a phone held upright: whatever size the player drags it to, it settles on the
// phone's 9:16 shape, keeping the side the player changed and fitting the screen.

namespace WindowAspect {

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

constexpr int kPhoneWidth = 9, kPhoneHeight = 16;

// The size to settle on after a resize from `before` to `now`, at most `limit` (the usable
// part of the screen; zero sides mean no limit). When only the width changed the height
// follows it; otherwise the width follows the height.
Size Settle(Size before, Size now, Size limit);

}  // namespace WindowAspect
