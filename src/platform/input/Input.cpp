/*
 * Collects key events between frames and publishes them as flags that hold for one frame.
 */
#include "platform/input/Input.h"

#include <array>

#include "platform/input/Accelerometer.h"

namespace {
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
// The arrays are indexed by KeyCode without a check, so Count itself is out of range.
std::array<bool, kKeys> g_held{};
std::array<bool, kKeys> g_pressedSinceFrame{};  // went down since the last BeginFrame
std::array<bool, kKeys> g_downThisFrame{};
}  // namespace

namespace Input {

bool GetKeyDown(KeyCode key) { return g_downThisFrame[static_cast<size_t>(key)]; }
bool GetKey(KeyCode key) { return g_held[static_cast<size_t>(key)]; }
bool ConsumeKeyDown(KeyCode key) {
  const auto i = static_cast<size_t>(key);
  const bool down = g_downThisFrame[i];
  g_downThisFrame[i] = false;
  return down;
}

Vector3 acceleration() { return Accelerometer::Current(); }

void OnKey(KeyCode key, bool down) {
  const auto i = static_cast<size_t>(key);
  // Repeats of a held key are not new presses. A press released before BeginFrame still counts,
  // because the release clears only g_held.
  if (down && !g_held[i]) g_pressedSinceFrame[i] = true;
  g_held[i] = down;
}

void BeginFrame() {
  g_downThisFrame = g_pressedSinceFrame;
  g_pressedSinceFrame.fill(false);
}

void Reset() {
  g_held.fill(false);
  g_pressedSinceFrame.fill(false);
  g_downThisFrame.fill(false);
}

}  // namespace Input
