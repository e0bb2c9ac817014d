#pragma once
// The phases of one frame, and hooks that subsystems above the core (input, physics, rx
// ticks and timers, tweens, drawing) attach to them. The core never includes those
// subsystems; they register here instead.
//
// One frame, in order:
//   Input          poll devices and scripts, deliver pointer events
//   FixedUpdate    physics steps (0.02 s with an accumulator) and their contact events
//   (components)   Start for new components, then Update
//   Update         rx frame ticks and timers, routines waiting for time or the next frame
//   Tweens         tween values applied
//   (components)   LateUpdate
//   LateUpdate     rx late-frame ticks
//   Render         drawing
//   EndOfFrame     routines waiting for the end of the frame
//   (core)         pending destruction, scene switches
#include <functional>
#include <utility>

enum class FramePhase { Input, FixedUpdate, Update, Tweens, LateUpdate, Render, EndOfFrame, Count };

namespace FrameLoop {

using HookId = int;

// Hooks of one phase run in ascending `order`, then in the order they were added.
// Adding or removing hooks while a phase runs is safe; a hook added during its own phase
// first runs in the next frame.
HookId AddHook(FramePhase phase, std::function<void()> hook, int order = 0);
void RemoveHook(HookId id);
// True while the hook is there: not removed, and not dropped by ClearHooks.
bool HasHook(HookId id);
void RunPhase(FramePhase phase);
void ClearHooks();  // tests and the end of a run: forget every hook

// A subsystem's one hook in a phase: added when first needed, and again when next needed
// after ClearHooks dropped it.
class KeptHook {
 public:
  template <class Fn>
  void Ensure(FramePhase phase, Fn&& hook, int order = 0) {
    if (!HasHook(id_)) id_ = AddHook(phase, std::forward<Fn>(hook), order);
  }
  void Remove() {
    if (HasHook(id_)) RemoveHook(id_);
    id_ = 0;
  }

 private:
  HookId id_ = 0;  // ids start at 1
};

}  // namespace FrameLoop
