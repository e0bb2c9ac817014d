/*
 * Builds both tick streams from one kind of time request that differs only in its phase; nothing
 * is scheduled until someone subscribes, and each subscription starts separately.
 */
#include "platform/rx/FrameTicks.h"

#include "platform/rx/TimeScheduler.h"

namespace rx {

namespace {

Observable<Unit> Ticks(FramePhase phase) {
  const detail::TimeRequest request{phase, detail::TimeKind::FrameTick, 0, 0};
  return Observable<Unit>::Create(
      [request](Observer<Unit> observer) { return detail::StartTimeSubscription(request, std::move(observer)); });
}

}  // namespace

Observable<Unit> EveryUpdate() { return Ticks(FramePhase::Update); }
Observable<Unit> EveryLateUpdate() { return Ticks(FramePhase::LateUpdate); }

}  // namespace rx
