#pragma once
// The engine-clock driver behind timers and frame ticks (internal).
//
// Each frame phase that rx uses (Update, LateUpdate) has one list of running time
// subscriptions and ONE FrameLoop hook, installed on first use. If the hook is dropped
// (FrameLoop::ClearHooks in tests) the next time subscription installs it again; the
// subscriptions already in the list are kept and go on from that frame.
//
// Rules of a tick:
//   - a subscription does nothing in the frame it was made (Time::frameCount at subscribe):
//     a countdown started during frame N is not shortened by frame N's delta, and a frame
//     tick subscribed during frame N first fires in frame N+1;
//   - subscriptions made or ended while a tick runs follow the usual round rules (new ones
//     wait, ended ones are skipped), and nothing is allocated per tick.
#include <cstddef>

#include "platform/engine/FrameLoop.h"
#include "platform/rx/Observable.h"

namespace rx::detail {

enum class TimeKind {
  GameCountdown,  // counts Time::deltaTime (scaled: stands still at time scale 0)
  RealCountdown,  // counts Time::unscaledDeltaTime
  FrameTick,      // fires every tick
};

struct TimeRequest {
  FramePhase phase = FramePhase::Update;  // Update or LateUpdate
  TimeKind kind = TimeKind::FrameTick;
  double due = 0;      // seconds until the first signal (countdowns)
  double period = -1;  // seconds between later signals; negative: one signal, then the end
};

Subscription StartTimeSubscription(const TimeRequest& request, Observer<Unit> observer);

// Tests: how many time subscriptions are still running in `phase`.
std::size_t RunningTimeSubscriptions(FramePhase phase);

}  // namespace rx::detail

namespace rx {

// Ends every timer and frame-tick subscription silently, so what one run or test left
// running cannot fire into the next.
void EndAllTimeSubscriptions();

}  // namespace rx
