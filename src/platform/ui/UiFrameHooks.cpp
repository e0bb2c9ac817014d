#include "platform/ui/UiFrameHooks.h"

#include <memory>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace {

// After the runner's own input step (-100), which plays the script that may push taps.
constexpr int kHookOrder = -50;

std::weak_ptr<char>& HookAlive() {
  static std::weak_ptr<char> alive;
  return alive;
}

std::vector<Canvas*>& CanvasScratch() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

}  // namespace

namespace UiFrameHooks {

void Ensure() {
  if (!HookAlive().expired()) return;
  // The hook holds the token; when FrameLoop drops the hook the token dies with it.
  auto token = std::make_shared<char>(0);
  HookAlive() = token;
  FrameLoop::AddHook(FramePhase::Input, [token] {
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
