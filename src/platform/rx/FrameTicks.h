#pragma once
// Frame ticks: a signal each frame, delivered in the frame's Update phase (EveryUpdate) or
// LateUpdate phase (EveryLateUpdate), on the main thread. A subscription made during a
// frame first fires in the next frame. The streams never end on their own.
#include "platform/rx/Observable.h"

namespace rx {

Observable<Unit> EveryUpdate();
Observable<Unit> EveryLateUpdate();

}  // namespace rx
