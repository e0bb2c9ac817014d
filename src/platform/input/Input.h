#pragma once
// Keys and the accelerometer as the game reads them during a frame. Hosts feed events in
// (`OnKey`), and `BeginFrame` turns them into this frame's "went down" flags.
#include "platform/engine/Math.h"

enum class KeyCode {
  None, Escape, Back, Space, Left, Right, Up, Down,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Count
};

namespace Input {
// True in the frame the key went down (the back key: Escape, or the Android back key).
bool GetKeyDown(KeyCode key);
bool GetKey(KeyCode key);
// Takes this frame's "went down" of `key` for the caller: true if it went down, and from then
// on `GetKeyDown` reports false for it until the next frame. Lets whatever covers the game
// (a full-screen advertisement) keep the back key from the screens beneath it.
bool ConsumeKeyDown(KeyCode key);
// The accelerometer in units of g: x toward the screen's right edge, y toward its top edge,
// z out of the screen. A phone held upright reads about (0, −1, 0).
Vector3 acceleration();

// Hosts.
void OnKey(KeyCode key, bool down);
void BeginFrame();  // called once at the start of each frame's input phase
void Reset();       // tests
}  // namespace Input
