#pragma once
// Timers on the engine clock. Each subscription starts its own countdown when it
// subscribes; countdowns advance in the frame's Update phase and deliver there, on the main
// thread. A countdown started during a frame is not shortened by that frame's delta.
//
//   Timer(due)          one signal `due` seconds of game time later, then the end. Game
//                       time is scaled: the countdown stands still at time scale 0.
//   TimerRealtime(due)  the same on unscaled (real) time; it goes on at time scale 0.
//   Interval(period)    a signal every `period` seconds of game time, the first one period
//                       after subscribing; it ends only when unsubscribed. At most one
//                       signal per frame: a frame longer than a period drops the missed
//                       ones but keeps the rhythm.
// A due time of zero or less fires in the next frame's Update phase.
//
// The variant that ends when a component is disabled, Timer(due, component), is in
// ComponentBinding.h.
#include "platform/rx/Observable.h"

namespace rx {

Observable<Unit> Timer(double dueSeconds);
Observable<Unit> TimerRealtime(double dueSeconds);
Observable<Unit> Interval(double periodSeconds);

}  // namespace rx
