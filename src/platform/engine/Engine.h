#pragma once
// One frame of the game, in the order FrameLoop.h lists. The backend (a window with the
// real clock, or headless with a fixed step) calls Frame once per frame.
namespace Engine {
void Frame(float unscaledDeltaSeconds);
// Tests and runs that start over: every scene, template, routine, hook and pending
// destruction is dropped and the clock reset.
void Reset();
}  // namespace Engine
