// A kept hook runs once a frame however often it is asked for, comes back when asked for
// after the hooks were cleared, and stays away once removed.
#include <gtest/gtest.h>

#include "platform/engine/FrameLoop.h"

namespace {

class KeptHookTest : public ::testing::Test {
 protected:
  void SetUp() override { FrameLoop::ClearHooks(); }
  void TearDown() override { FrameLoop::ClearHooks(); }

  void Ensure() {
    hook.Ensure(FramePhase::Update, [this] { ++runs; });
  }
  int RunsInOneFrame() {
    runs = 0;
    FrameLoop::RunPhase(FramePhase::Update);
    return runs;
  }

  FrameLoop::KeptHook hook;
  int runs = 0;
};

TEST_F(KeptHookTest, RunsOnceAFrameUntilClearedOrRemoved) {
  EXPECT_EQ(RunsInOneFrame(), 0);
  Ensure();
  Ensure();
  EXPECT_EQ(RunsInOneFrame(), 1);

  FrameLoop::ClearHooks();
  EXPECT_EQ(RunsInOneFrame(), 0);
  Ensure();
  Ensure();
  EXPECT_EQ(RunsInOneFrame(), 1);

  hook.Remove();
  EXPECT_EQ(RunsInOneFrame(), 0);
  Ensure();
  EXPECT_EQ(RunsInOneFrame(), 1);
}

}  // namespace
