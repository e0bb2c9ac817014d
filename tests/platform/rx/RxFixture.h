#pragma once
// Shared pieces of the rx tests: a clean clock and frame loop per test, and frames driven
// the way the main loop drives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Time.h"
#include "platform/run/RunHooks.h"
#include "platform/rx/TimeScheduler.h"

class RxTest : public ::testing::Test {
 protected:
  void SetUp() override { RunHooks::StartOver(); }  // rx must install its frame hooks again by itself
  void TearDown() override { RunHooks::StartOver(); }

  // One frame: the clock, then the rx phases in frame order.
  static void Frame(float dt) {
    Time::Advance(dt);
    FrameLoop::RunPhase(FramePhase::Update);
    FrameLoop::RunPhase(FramePhase::LateUpdate);
  }
  static void Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) Frame(dt);
  }
};

// Records what a subscriber saw, in order.
template <class T>
struct Recorder {
  std::vector<T> items;
  int completions = 0;
  auto OnNext() {
    return [this](const T& v) { items.push_back(v); };
  }
  auto OnCompleted() {
    return [this] { ++completions; };
  }
};
