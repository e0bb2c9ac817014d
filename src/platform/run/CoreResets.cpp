// The core's part of a fresh run: no scenes, templates, routines or timers, the clock at
// zero, no quit asked for, and no frame hooks (subsystems add theirs again as they are used).
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Templates.h"
#include "platform/run/RunHooks.h"
#include "platform/rx/TimeScheduler.h"

namespace {

using RunHooks::ResetStage;

[[maybe_unused]] const bool kRegistered = [] {
  RunHooks::AddReset([] {
    Templates::Clear();
    Engine::Reset();
  }, ResetStage::Scenes);
  RunHooks::AddReset([] {
    rx::EndAllTimeSubscriptions();
    Application::ResetQuit();
  });
  RunHooks::AddReset(FrameLoop::ClearHooks, ResetStage::FrameHooks);
  return true;
}();

}  // namespace
