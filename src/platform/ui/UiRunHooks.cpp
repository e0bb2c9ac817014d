/*
 * Gives a run its drawing device, its Render hook, its screenshots and its script taps. Static
 * initialisers register the run hooks and the command-line flags; the flags fill RunOptions, which
 * OpenDevice copies into the one shared RunState. From then on RenderFrame reads that state and
 * either draws the frame or only lays it out, while script commands push pointer events or leave a
 * screenshot path for it to pick up. CloseDevice removes the hook, saves the last picture if asked
 * and resets the state, which also destroys the device.
 */
#include "platform/ui/UiRunHooks.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/engine/Application.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/RectTransform.h"
#include "platform/input/Pointer.h"
#include "platform/input/Script.h"
#include "platform/render/Device.h"
#include "platform/render/WindowRenderer.h"
#include "platform/run/ActiveWindow.h"
#include "platform/run/RunFlags.h"
#include "platform/run/RunHooks.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScreenPoints.h"
#include "platform/ui/UiFrameHooks.h"

namespace {

struct RunState {
  std::unique_ptr<render::Device> device;
  FrameLoop::HookId renderHook = 0;
  // The number of the frame about to be rendered. RenderFrame raises it whether it draws or not,
  // so between frames the latest one is frame - 1.
  long long frame = 0;
  long long lastFrame = -1;  // the run's last frame, when it has a limit
  long long lastDrawn = -1;
  int every = 0;
  int drawEvery = 0;
  bool finalShot = false;  // --screenshot: the last frame is saved
  std::filesystem::path everyDir;
  std::string pendingShot;  // asked for by the script during this frame
};

RunState& State() {
  static RunState s;
  return s;
}

// One enabled graphic with raycastTarget set is enough; a disabled one does not count.
bool TakesRaycasts(const GameObject& go) {
  for (const auto& c : go.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && g->enabled() && g->raycastTarget) return true;
  }
  return false;
}

// A tap sets both flags and queues Down, then Up, at one point. The target is looked up on every
// call, so a release lands where the object stands by then, not where the press was.
void PushAt(const std::string& name, bool down, bool up) {
  GameObject* target = UiRunHooks::FindTapTarget(name);
  if (!target) {
    const char* verb = down && up ? "tap" : down ? "press" : "release";
    Log::Warning("Script: no active object \"" + name + "\" to " + verb);
    return;
  }
  const Vector2 at = UiRunHooks::TapPoint(*target);
  if (down) Pointer::Push({PointerEvent::Kind::Down, at});
  if (up) Pointer::Push({PointerEvent::Kind::Up, at});
}

void Save(render::Device& device, const std::string& path) {
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  // The error-code overload keeps a folder that cannot be made from throwing in the middle of a
  // frame.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (device.SaveScreenshot(path)) Log::Info("Screenshot saved: " + path);
}

// A window shows every frame. Headless, a frame is drawn only when something will look at it:
// a screenshot due now, the last frame of a run that saves it, or --draw-every. Nothing the
// game does depends on drawing, so the frames in between need only the layout step.
bool NeedsDrawing(const RunState& s) {
  if (!s.device->IsHeadless() || !s.pendingShot.empty()) return true;
  if (s.every > 0 && s.frame % s.every == 0) return true;
  if (s.drawEvery > 0 && s.frame % s.drawEvery == 0) return true;
  // The quit test covers runs that end early: with 10 frames lastFrame is 9, but a quit requested
  // by frame 4 means frame 9 never comes, so frame 4 is drawn.
  return s.finalShot && (s.frame == s.lastFrame || Application::QuitRequested());
}

void RenderFrame() {
  RunState& s = State();
  if (!s.device) return;
  if (!NeedsDrawing(s)) {
    CanvasRenderer::LayOut(*s.device);
    // Frames that are only laid out count too, so the numbers in screenshot names are run frames,
    // not drawn frames.
    ++s.frame;
    return;
  }
  s.lastDrawn = s.frame;
  CanvasRenderer::DrawFrame(*s.device, true);
  if (!s.pendingShot.empty()) {
    Save(*s.device, s.pendingShot);
    s.pendingShot.clear();
  }
  if (s.every > 0 && s.frame % s.every == 0) {
    // Long enough for any frame number: 6 characters of prefix, at most 19 digits, 4 of extension
    // and the terminator make 30.
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06lld.png", s.frame);
    Save(*s.device, (s.everyDir / name).string());
  }
  ++s.frame;
  // Comes after both saves, because a window's picture can no longer be read once it is shown.
  s.device->EndFrame();
}

void OpenDevice(const Options& run) {
  const UiRunHooks::RunOptions& options = run.Part<UiRunHooks::RunOptions>();
  RunState& s = State();
  s = RunState{};
  if (SDL_Window* window = ActiveWindow()) {
    render::WindowDrawing drawing = render::WindowDrawing::Auto;
    render::ParseWindowDrawing(options.drawing, drawing);  // checked with the command line
    s.device = render::Device::CreateForWindow(window, drawing);
  }
  // Serves runs without a window and also windows whose device could not be created.
  if (!s.device) s.device = render::Device::CreateHeadless(UiRunHooks::kHeadlessWidth, UiRunHooks::kHeadlessHeight);
  if (!s.device) {
    Log::Error("No drawing device: the interface is not drawn");
    return;
  }
  s.every = options.screenshotEvery;
  s.everyDir = options.screenshotDir;
  s.drawEvery = options.drawEvery;
  s.finalShot = !options.screenshot.empty();
  // With no frame limit given as 0 this becomes -1, which no frame number equals.
  s.lastFrame = run.frames - 1;
  const render::PixelSize size = s.device->Size();
  // The size has to be set before RunLayout, which spreads the root canvases over it.
  CanvasScreen::SetSize({static_cast<float>(size.width), static_cast<float>(size.height)});
  UiFrameHooks::Ensure();
  UiFrameHooks::RunLayout();
  s.renderHook = FrameLoop::AddHook(FramePhase::Render, RenderFrame);
}

void CloseDevice(const Options& run) {
  const UiRunHooks::RunOptions& options = run.Part<UiRunHooks::RunOptions>();
  RunState& s = State();
  // The id stays 0 when no device could be opened, since OpenDevice returns before adding the
  // hook.
  if (s.renderHook) FrameLoop::RemoveHook(s.renderHook);
  // After ten frames the counter is 10: a lastDrawn of 9 means the headless surface is current,
  // while 7 means frames 8 and 9 were only laid out and the picture must be drawn again.
  if (s.device && !options.screenshot.empty()) {
    // A window's frame is gone once shown, so it is drawn again as it stands; the headless
    // surface still holds the last frame, unless the run ended where it could not be told
    // (then the frame is drawn as it stands too).
    const bool drawAgain = !s.device->IsHeadless() || s.lastDrawn != s.frame - 1;
    if (drawAgain) CanvasRenderer::DrawFrame(*s.device, true);
    Save(*s.device, options.screenshot);
    if (drawAgain) s.device->EndFrame();
  }
  s = RunState{};
}

[[maybe_unused]] const bool kRegistered = RunHooks::Add({
    .setup = [](const Options&) { UiRunHooks::RegisterScriptCommands(); },
    .sceneReady = OpenDevice,
    .finish = CloseDevice,
});

using UiRunHooks::RunOptions;

bool Screenshot(Options& o, const std::string& v, const std::string&, std::string&) {
  o.Part<RunOptions>().screenshot = v;
  return true;
}

bool ScreenshotEvery(Options& o, const std::string& v, const std::string& v2, std::string& e) {
  RunOptions& ui = o.Part<RunOptions>();
  // Zero is refused because it means "off" in RunState, where the interval is also a divisor. The
  // folder is the flag's second value and may not be empty.
  if (RunFlags::WholeNumber(v, ui.screenshotEvery) && ui.screenshotEvery > 0 && !v2.empty()) {
    ui.screenshotDir = v2;
    return true;
  }
  e = "--screenshot-every: expected a positive number of frames and a folder";
  return false;
}

bool DrawEvery(Options& o, const std::string& v, const std::string&, std::string& e) {
  RunOptions& ui = o.Part<RunOptions>();
  if (RunFlags::WholeNumber(v, ui.drawEvery) && ui.drawEvery > 0) return true;
  e = "--draw-every: expected a positive number of frames, got \"" + v + "\"";
  return false;
}

// Parses only to check the word; the text itself is stored, and OpenDevice parses it again when it
// makes the window's device.
bool Drawing(Options& o, const std::string& v, const std::string&, std::string& e) {
  render::WindowDrawing drawing;
  if (render::ParseWindowDrawing(v, drawing)) {
    o.Part<RunOptions>().drawing = v;
    return true;
  }
  e = "--drawing: expected auto, cpu or gpu, got \"" + v + "\"";
  return false;
}

[[maybe_unused]] const bool kFlags = [] {
  RunFlags::Add({"--screenshot", "PATH", "save the last frame as PNG", 700, Screenshot});
  RunFlags::Add({"--screenshot-every", "K DIR", "save every K-th frame as PNG into DIR", 800, ScreenshotEvery});
  RunFlags::Add({"--draw-every", "K", "headless: draw every K-th frame even when no screenshot is due", 900, DrawEvery});
  RunFlags::Add({"--drawing", "auto|cpu|gpu",
                 "window: draw frames on the CPU and show each as one picture (cpu), through the renderer (gpu), "
                 "or on the CPU only where the renderer is software itself (auto, the default)",
                 1000, Drawing});
  return true;
}();

}  // namespace

namespace UiRunHooks {

// An object that takes raycasts wins even over an earlier namesake: if a plain label "Play" comes
// before a button "Play", the label becomes the fallback and the button is returned. Once best is
// set, the remaining visits return at once.
GameObject* FindTapTarget(const std::string& name) {
  GameObject* best = nullptr;
  GameObject* fallback = nullptr;
  ObjectLookup::ForEachObject([&](GameObject& go) {
    if (best || go.name != name || !go.activeInHierarchy() || !ObjectLookup::BelongsToLoadedScene(&go)) return;
    // Requiring a RectTransform here is what lets TapPoint cast the result's transform to one.
    if (!Canvas::RootOf(go.transform()) || !dynamic_cast<RectTransform*>(go.transform())) return;
    if (TakesRaycasts(go)) {
      best = &go;
    } else if (!fallback) {
      fallback = &go;
    }
  });
  return best ? best : fallback;
}

Vector2 TapPoint(const GameObject& target) {
  return ScreenPoints::CenterOnScreen(dynamic_cast<const RectTransform*>(target.transform()));
}

void RegisterScriptCommands() {
  Script::Register("tap", {"name", [](const ScriptCommand& c) { PushAt(c.args[0], true, true); }});
  Script::Register("press", {"name", [](const ScriptCommand& c) { PushAt(c.args[0], true, false); }});
  Script::Register("release", {"name", [](const ScriptCommand& c) { PushAt(c.args[0], false, true); }});
  Script::Register("tap-at", {"xy", [](const ScriptCommand& c) {
                                const Vector2 at{Script::Number(c.args[0]), Script::Number(c.args[1])};
                                Pointer::Push({PointerEvent::Kind::Down, at, true});
                                Pointer::Push({PointerEvent::Kind::Up, at, true});
                              }});
  // Only notes the path; RenderFrame saves and clears it after drawing. A second request before
  // then replaces the first.
  Script::Register("screenshot", {"path", [](const ScriptCommand& c) { State().pendingShot = c.args[0]; }});
}

}  // namespace UiRunHooks
