#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RxFixture.h"
#include "platform/rx/FrameTicks.h"
#include "platform/rx/Timers.h"

namespace {

// The frames (1-based) at which `stream` signalled during `frames` frames of `dt`.
std::vector<int> SignalFrames(const rx::Observable<rx::Unit>& stream, int frames, float dt, int* completedAt = nullptr) {
  std::vector<int> at;
  int frame = 0;
  rx::Subscription sub = stream.Subscribe([&] { at.push_back(frame); }, [&] {
    if (completedAt) *completedAt = frame;
  });
  for (frame = 1; frame <= frames; ++frame) {
    Time::Advance(dt);
    FrameLoop::RunPhase(FramePhase::Update);
    FrameLoop::RunPhase(FramePhase::LateUpdate);
  }
  sub.Dispose();  // its callbacks point into this frame
  return at;
}

}  // namespace

class TimersTest : public RxTest {};

TEST_F(TimersTest, TimerSignalsOnceAfterItsDueTimeThenCompletes) {
  struct Case {
    double due;
    float dt;
    int frame;  // the one frame it signals in
  };
  const Case cases[] = {
      {1.0, 0.25f, 4}, {0.3, 0.25f, 2}, {0.0, 0.25f, 1}, {-1.0, 0.25f, 1},
      {0.05, 1.f / 60.f, 3},  // float frame steps still land on the third frame
  };
  for (const auto& c : cases) {
    int completedAt = -1;
    EXPECT_EQ(SignalFrames(rx::Timer(c.due), 10, c.dt, &completedAt), (std::vector<int>{c.frame})) << c.due;
    EXPECT_EQ(completedAt, c.frame) << c.due;
  }
  EXPECT_EQ(rx::detail::RunningTimeSubscriptions(FramePhase::Update), 0u);
}

TEST_F(TimersTest, IntervalFirstSignalsAfterOnePeriodThenEveryPeriod) {
  EXPECT_EQ(SignalFrames(rx::Interval(1.0), 12, 0.25f), (std::vector<int>{4, 8, 12}));
  EXPECT_EQ(SignalFrames(rx::Interval(0.5), 3, 0.25f), (std::vector<int>{2}));
  // 0.05 s at 30 frames a second: the rhythm is kept, not rounded up to whole frames.
  EXPECT_EQ(SignalFrames(rx::Interval(0.05), 9, 1.f / 30.f), (std::vector<int>{2, 3, 5, 6, 8, 9}));
  // Zero period: every frame.
  EXPECT_EQ(SignalFrames(rx::Interval(0), 3, 0.25f), (std::vector<int>{1, 2, 3}));
}

TEST_F(TimersTest, ALongFrameGivesOneSignalAndKeepsTheRhythm) {
  std::vector<double> at;
  rx::Interval(1.0).Subscribe([&] { at.push_back(Time::time); });
  Frame(2.5f);  // covers the 1 s and 2 s signals: one is given
  Frame(0.25f);
  Frame(0.25f);  // 3 s
  EXPECT_EQ(at, (std::vector<double>{2.5, 3.0}));
}

TEST_F(TimersTest, GameTimersStandStillAtTimeScaleZeroWhileRealTimeGoesOn) {
  int game = 0, real = 0, ticks = 0;
  rx::Timer(1.0).Subscribe([&] { ++game; });
  rx::Interval(0.5).Subscribe([&] { ++ticks; });
  rx::TimerRealtime(1.0).Subscribe([&] { ++real; });
  Time::timeScale = 0;
  Frames(8, 0.25f);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(ticks, 0);
  Time::timeScale = 1;
  Frames(4, 0.25f);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(real, 1);
}

TEST_F(TimersTest, HalfTimeScaleHalvesTheSpeed) {
  Time::timeScale = 0.5f;
  EXPECT_EQ(SignalFrames(rx::Timer(1.0), 8, 0.25f), (std::vector<int>{8}));
}

TEST_F(TimersTest, ACountdownStartedDuringAFrameDoesNotUseThatFramesDelta) {
  std::vector<std::string> log;
  Time::Advance(0.5f);
  rx::Timer(0.5).Subscribe([&] { log.push_back("before hook @" + std::to_string(Time::frameCount)); });
  FrameLoop::RunPhase(FramePhase::Update);
  EXPECT_TRUE(log.empty());
  // Started from inside the tick of frame 2: counts from frame 3 on.
  rx::Timer(1.0).Subscribe([&] {
    rx::Timer(0.5).Subscribe([&] { log.push_back("chained @" + std::to_string(Time::frameCount)); });
  });
  Frame(0.5f);  // frame 2
  Frame(0.5f);  // frame 3: the 1 s timer; the chained one starts
  EXPECT_EQ(log, (std::vector<std::string>{"before hook @2"}));
  Frame(0.5f);  // frame 4: half a second after frame 3
  EXPECT_EQ(log, (std::vector<std::string>{"before hook @2", "chained @4"}));
}

TEST_F(TimersTest, TimersEndedOrStartedDuringATickFollowTheRoundRules) {
  std::vector<std::string> log;
  rx::Subscription second;
  rx::Timer(0.25).Subscribe([&] {
    log.push_back("first");
    second.Dispose();
    rx::EveryUpdate().First().Subscribe([&] { log.push_back("tick"); });
  });
  second = rx::Timer(0.25).Subscribe([&] { log.push_back("second"); });
  Frame(0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  Frame(0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "tick"}));
}

TEST_F(TimersTest, UnsubscribingFromItsOwnSignalStopsAnInterval) {
  int ticks = 0;
  rx::Subscription sub;
  sub = rx::Interval(0.25).Subscribe([&] {
    if (++ticks == 2) sub.Dispose();
  });
  Frames(6, 0.25f);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(rx::detail::RunningTimeSubscriptions(FramePhase::Update), 0u);
}

TEST_F(TimersTest, FrameTicksFireInTheirOwnPhaseFromTheNextFrameOn) {
  std::vector<std::string> log;
  Time::Advance(0.1f);  // frame 1 has begun
  rx::EveryUpdate().Subscribe([&] { log.push_back("update " + std::to_string(Time::frameCount)); });
  rx::EveryLateUpdate().Subscribe([&] { log.push_back("late " + std::to_string(Time::frameCount)); });
  FrameLoop::RunPhase(FramePhase::Update);
  FrameLoop::RunPhase(FramePhase::LateUpdate);
  EXPECT_TRUE(log.empty());
  Time::Advance(0.1f);
  FrameLoop::RunPhase(FramePhase::Update);
  EXPECT_EQ(log, (std::vector<std::string>{"update 2"}));
  FrameLoop::RunPhase(FramePhase::LateUpdate);
  Time::timeScale = 0;  // frame ticks do not care about the time scale
  Frame(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"update 2", "late 2", "update 3", "late 3"}));
}

TEST_F(TimersTest, EachSubscriptionRunsItsOwnCountdown) {
  auto timer = rx::Timer(1.0);
  std::vector<std::string> log;
  timer.Subscribe([&] { log.push_back("a"); });
  Frames(2, 0.25f);
  timer.Subscribe([&] { log.push_back("b"); });
  Frames(2, 0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  Frames(2, 0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(TimersTest, ClearingTheFrameLoopHooksDoesNotBreakTimers) {
  int a = 0, b = 0;
  rx::Interval(0.25).Subscribe([&] { ++a; });
  Frame(0.25f);
  FrameLoop::ClearHooks();
  Frame(0.25f);  // no hook now: nothing runs
  EXPECT_EQ(a, 1);
  rx::Interval(0.25).Subscribe([&] { ++b; });  // the next subscription installs it again
  Frames(2, 0.25f);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 2);
}
