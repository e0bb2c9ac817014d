#pragma once
// The interface's part of every frame, in the Input phase: first the layout (root canvases
// over the screen, then aspect-ratio fitters, parents first), then the queued pointer events
// through the event system, so taps meet the layout the frame starts with.
//
// The hook is installed by the first canvas or event system that needs it and again after
// FrameLoop::ClearHooks dropped it.
namespace UiFrameHooks {
void Ensure();
void RunLayout();
}  // namespace UiFrameHooks
