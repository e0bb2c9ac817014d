#include "platform/runtime/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uint64_t kTicks = 1000;  // a clock of milliseconds keeps the cases readable

TEST(FramePacerTest, QuickFramesWaitOutTheRestOfTheRefreshPeriod) {
  FramePacer pacer;
  // At 50 Hz a frame is due every 20 ms: frames that took 6 ms wait 14.
  EXPECT_EQ(pacer.WaitAfterFrame(1000, kTicks, 50, false), 20u);  // the first frame starts the count
  EXPECT_EQ(pacer.WaitAfterFrame(1026, kTicks, 50, false), 14u);
  EXPECT_EQ(pacer.WaitAfterFrame(1046, kTicks, 50, false), 14u);
}

// When each frame of a run ended, and what the pacer answered.
struct FrameEnd {
  std::uint64_t at;
  std::uint64_t wait;
};

void ExpectWaits(FramePacer& pacer, const std::vector<FrameEnd>& frames) {
  for (const FrameEnd& frame : frames) {
    EXPECT_EQ(pacer.WaitAfterFrame(frame.at, kTicks, 50, false), frame.wait) << "frame ending at " << frame.at;
  }
}

TEST(FramePacerTest, AFrameThatOverranItsPeriodIsFollowedAtOnce) {
  FramePacer pacer;
  ExpectWaits(pacer, {
                         {0, 20},     // the next frame is due at 20
                         {30, 10},    // it took 10 of its 20: wait to 40
                         {65, 0},     // 25: late, the next starts at once and is due at 80
                         {70, 10},    // a quick one makes up for it
                         {125, 0},    // 45: past the end of the next period too, counting starts afresh
                         {130, 15},   // so the next waits only for the rest of its own period
                         {2000, 0},   // a stall of seconds is not slept after either
                         {2010, 10},  // and leaves no frames to rush through
                     });
}

TEST(FramePacerTest, FramesThatAllTakeLongerThanAPeriodNeverWait) {
  FramePacer pacer;
  pacer.WaitAfterFrame(1000, kTicks, 50, false);
  std::uint64_t now = 1020;
  for (int i = 0; i < 600; ++i) {
    now += 23 + static_cast<std::uint64_t>(i % 15);  // frames busy 23 to 37 ms against 20
    ASSERT_EQ(pacer.WaitAfterFrame(now, kTicks, 50, false), 0u) << "frame " << i;
  }
}

TEST(FramePacerTest, ADisplayThatReportsNoRateIsPacedAtSixty) {
  EXPECT_EQ(FramePacer::RateOrDefault(0), 60);
  EXPECT_EQ(FramePacer::RateOrDefault(-1), 60);
  EXPECT_EQ(FramePacer::RateOrDefault(144), 144);
  FramePacer pacer;
  EXPECT_EQ(pacer.WaitAfterFrame(0, 60000, 0, false), 1000u);
}

// Frames `step` ms apart, all from a renderer that says it waits; the last wait is returned.
std::uint64_t FramesOfAWaitingRenderer(FramePacer& pacer, int frames, std::uint64_t step) {
  std::uint64_t wait = 0;
  for (int i = 1; i <= frames; ++i) wait = pacer.WaitAfterFrame(1000 + i * step, kTicks, 50, true);
  return wait;
}

TEST(FramePacerTest, ARendererThatWaitsForTheRefreshIsLeftToPaceTheLoop) {
  FramePacer pacer;
  EXPECT_EQ(FramesOfAWaitingRenderer(pacer, 500, 20), 0u);
  EXPECT_FALSE(pacer.VsyncDisbelieved());
}

TEST(FramePacerTest, ARendererThatSaysItWaitsButDoesNotIsPacedAfterAllOnceItShows) {
  FramePacer pacer;
  // 59 frames of 5 ms in a row (after the first, which starts the clock), then one of the
  // refresh's length: still believed.
  EXPECT_EQ(FramesOfAWaitingRenderer(pacer, FramePacer::kFramesToDisbelieveVsync, 5), 0u);
  EXPECT_EQ(pacer.WaitAfterFrame(2000, kTicks, 50, true), 0u);
  EXPECT_FALSE(pacer.VsyncDisbelieved());
  // Sixty quick frames in a row: the loop waits from the sixtieth on (it ends at 1305, waits a
  // period; a frame of 6 ms after that waits the rest of the next period).
  FramePacer fooled;
  EXPECT_EQ(FramesOfAWaitingRenderer(fooled, FramePacer::kFramesToDisbelieveVsync + 1, 5), 20u);
  EXPECT_TRUE(fooled.VsyncDisbelieved());
  EXPECT_EQ(fooled.WaitAfterFrame(1331, kTicks, 50, true), 14u);
}

TEST(FramePacerTest, AVsyncThatWaitedThroughTheFirstSecondsIsBelievedForTheRest) {
  FramePacer pacer;
  FramesOfAWaitingRenderer(pacer, FramePacer::kFramesJudged, 20);
  // A hidden window whose present stops waiting later on is not taken for a renderer that
  // never waits.
  std::uint64_t now = 1000 + FramePacer::kFramesJudged * 20;
  for (int i = 0; i < 2 * FramePacer::kFramesToDisbelieveVsync; ++i) {
    now += 2;
    EXPECT_EQ(pacer.WaitAfterFrame(now, kTicks, 50, true), 0u);
  }
  EXPECT_FALSE(pacer.VsyncDisbelieved());
}

}  // namespace
