/*
 * Steps a run by a fixed 1/60 s with no host behind it, so 300 frames are 5 s of game time.
 */
#include "platform/runtime/Backend.h"

namespace {

class HeadlessBackend final : public Backend {
 public:
  const char* Name() const override { return "headless"; }
  // The real clock is never read: equal frame counts give equal game time, however long the
  // drawing takes.
  float NextFrameDelta() override { return 1.f / 60.f; }
  bool PumpEvents() override { return true; }
  void Present() override {}
};

}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }
