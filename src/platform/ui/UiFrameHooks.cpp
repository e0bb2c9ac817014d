#include "platform/ui/UiFrameHooks.h"

#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace {

// After the runner's own input step (-100), which plays the script that may push taps.
constexpr int kHookOrder = -50;

FrameLoop::KeptHook& Hook() {
  static FrameLoop::KeptHook hook;
  return hook;
}

std::vector<Canvas*>& CanvasScratch() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

}  // namespace

namespace UiFrameHooks {

void Ensure() {
  Hook().Ensure(FramePhase::Input, [] {
    RunLayout();
    EventSystem::ProcessPointerQueue();
  }, kHookOrder);
}

void RunLayout() {
  auto& canvases = CanvasScratch();
  Canvas::CollectRootCanvases(canvases);
  for (Canvas* c : canvases) c->ApplyLayout(CanvasScreen::Size());
  AspectRatioFitter::ApplyAll();
}

}  // namespace UiFrameHooks
