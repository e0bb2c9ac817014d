#pragma once
// Frames of 1/60 s until a condition holds, for tests whose events come from other threads on
// the real clock: the wait is bounded by wall-clock time, not by a number of frames.
#include <chrono>
#include <thread>

#include "platform/engine/Engine.h"

namespace testsupport {

// Runs frames until `done` holds; false when it did not within `patience`.
template <class Done>
bool FrameUntil(Done done, std::chrono::steady_clock::duration patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Engine::Frame(1.f / 60.f);
    std::this_thread::yield();
  }
  return true;
}

}  // namespace testsupport
