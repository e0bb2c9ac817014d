#pragma once
// The kit's timers: streams of value-less signals on game time (they stand still while the
// time scale is 0). Each subscription counts down from the moment it subscribes.
#include "platform/rx/ComponentBinding.h"
#include "platform/rx/Timers.h"

class Rx {
 public:
  // One signal `dueTime` seconds after subscribing, then the end.
  static rx::Observable<rx::Unit> Timer(double dueTime) { return rx::Timer(dueTime); }
  // The same, but it ends without a signal as soon as `mb` is disabled.
  static rx::Observable<rx::Unit> Timer(double dueTime, Component* mb) { return rx::Timer(dueTime, mb); }
  // A signal every `period` seconds, the first one a period after subscribing.
  static rx::Observable<rx::Unit> Interval(double period) { return rx::Interval(period); }
};
