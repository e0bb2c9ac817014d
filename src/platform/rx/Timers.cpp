/*
 * Describes each timer as a TimeRequest captured by value, so nothing is scheduled until someone
 * subscribes, and one observable can start many countdowns.
 */
#include "platform/rx/Timers.h"

#include "platform/rx/TimeScheduler.h"

namespace rx {

namespace {

Observable<Unit> Countdown(detail::TimeKind kind, double due, double period) {
  const detail::TimeRequest request{FramePhase::Update, kind, due, period};
  return Observable<Unit>::Create(
      [request](Observer<Unit> observer) { return detail::StartTimeSubscription(request, std::move(observer)); });
}

}  // namespace

Observable<Unit> Timer(double dueSeconds) { return Countdown(detail::TimeKind::GameCountdown, dueSeconds, -1); }

Observable<Unit> TimerRealtime(double dueSeconds) {
  return Countdown(detail::TimeKind::RealCountdown, dueSeconds, -1);
}

Observable<Unit> Interval(double periodSeconds) {
  // A non-positive period signals every frame; keep it from reading as "one-shot".
  const double period = periodSeconds > 0 ? periodSeconds : 0;
  // The period is also the first due time: 0.5 signals at about 0.5 s, 1.0 s and so on, while -2
  // becomes 0 and signals every frame.
  return Countdown(detail::TimeKind::GameCountdown, period, period);
}

}  // namespace rx
