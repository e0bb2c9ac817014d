/*
 * Runs small coroutines on a host component and checks in which frame each wait ends. Starting a
 * routine runs it at once up to its first wait; later frames carry it on until it finishes, is
 * stopped by name or its object is deactivated. The routines report through references to the
 * test's own log or counters.
 */
#include "EngineFixture.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace {

Routine Waits(std::vector<std::string>& log) {
  log.push_back("begin");
  co_await WaitNextFrame{};
  log.push_back("next frame");
  co_await WaitGameTime{0.5};
  log.push_back("half a second");
  co_await WaitFrameEnd{};
  log.push_back("end of frame");
}

// The counter is held by reference across the wait, so it must outlive the routine.
Routine After(double seconds, bool realTime, int& fired) {
  if (realTime) {
    co_await WaitRealTime{seconds};
  } else {
    co_await WaitGameTime{seconds};
  }
  ++fired;
}

}  // namespace

TEST_F(EngineTest, RoutineRunsToItsFirstWaitThenFollowsTheClock) {
  GameObject* go = GameObject::Create("Host");
  auto* host = go->AddComponent<Probe>();
  std::vector<std::string> log;
  host->StartRoutine(Waits(log));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  Frame();
  EXPECT_EQ(log.back(), "next frame");
  // The half second starts in the frame that logged "next frame": 29 more frames are too few and
  // the 30th completes it. The frame-end wait after it ends within that same frame, so "half a
  // second" is already followed by "end of frame" when the test looks.
  for (int i = 0; i < 29; ++i) Frame();
  EXPECT_EQ(log.back(), "next frame");
  Frame();
  EXPECT_EQ(log.back(), "end of frame");
  EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(EngineTest, GameTimeWaitsStandStillAtTimeScaleZeroRealTimeGoesOn) {
  auto* host = GameObject::Create("Host")->AddComponent<Probe>();
  int game = 0, real = 0;
  host->StartRoutine(After(0.5, false, game));
  host->StartRoutine(After(0.5, true, real));
  Time::timeScale = 0;
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  Time::timeScale = 1;
  for (int i = 0; i < 31; ++i) Frame();
  EXPECT_EQ(game, 1);
}

TEST_F(EngineTest, RoutinesStopWithTheirObjectAndByName) {
  GameObject* go = GameObject::Create("Host");
  auto* host = go->AddComponent<Probe>();
  int a = 0, b = 0, c = 0;
  host->StartRoutine(After(0.1, false, a), "a");
  host->StartRoutine(After(0.1, false, b), "b");
  host->StopRoutine("a");
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  host->StartRoutine(After(0.1, false, c));
  go->SetActive(false);
  go->SetActive(true);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(c, 0);  // deactivation ended it for good
  go->SetActive(false);
  int d = 0;
  host->StartRoutine(After(0.1, false, d));  // refused on an inactive object
  EXPECT_EQ(Routines::RunningCount(), 0u);
}
