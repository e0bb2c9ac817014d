/*
 * Connects an SDL window to the game: it opens the window, feeds its events to the input, device
 * and language code, and paces the frames. Open must succeed before the other methods are used,
 * which the factory at the end ensures by handing out only an opened host. Each pump first lets
 * the window chrome do its per-frame work and then empties the event queue. Mouse and touch
 * positions both pass through PixelPoint, so the pointer code sees drawable pixels whichever
 * device they came from. Arrow keys and right-button drags go to the tilt emulator, standing in
 * for the phone's sensor.
 */
#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/device/Device.h"
#include "platform/device/SystemLanguage.h"
#include "platform/engine/LibraryMessages.h"
#include "platform/engine/Log.h"
#include "platform/input/Accelerometer.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/input/TiltEmulator.h"
#include "platform/run/ActiveWindow.h"
#include "platform/runtime/Host.h"
#include "platform/runtime/FramePacer.h"
#include "platform/runtime/WindowChrome.h"
#include "platform/run/PageBridge.h"  // the browser build's only

namespace {

class WindowHost final : public Host {
 public:
  ~WindowHost() override {
    // The shared pointer is cleared before the window is destroyed, so nobody is left with a dead
    // one. The comparison spares a window that another owner has made active.
    if (window_ == ActiveWindow()) SetActiveWindow(nullptr);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool Open() {
    // The order matters: SDL reads these settings while the video subsystem starts, so they must
    // be in place before the init call below.
    WindowChrome::NameForDesktop();
    // A named local, so the empty table lasts until Open returns, on the failing paths too; an
    // unnamed temporary would be gone before SDL starts.
    const WindowChrome::EmptyComposeTable noCompose;
    LibraryMessages::RouteWaylandToLog();  // no display: Wayland's complaint goes to the log
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_SENSOR | SDL_INIT_GAMECONTROLLER) != 0 || SDL_GetNumVideoDisplays() < 1) {
      Log::Info(std::string("No display found (") + SDL_GetError() + "): running headless");
      return false;
    }
    // Without X11 or Wayland SDL falls back to drivers that show nothing.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
      Log::Info("No display found: running headless");
      return false;
    }
    window_ = SDL_CreateWindow("Glassful", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      Log::Info(std::string("No window could be opened (") + SDL_GetError() + "): running headless");
      return false;
    }
    chrome_.Attach(window_);
    // Taken after the window is up, so the first frame's time does not include the opening.
    last_ = SDL_GetPerformanceCounter();
    // Published last, once no later step can fail.
    SetActiveWindow(window_);
    return true;
  }
  const char* Name() const override { return "window"; }
  float NextFrameDelta() override {
#ifdef __EMSCRIPTEN__
    // Leaves last_ untouched, as the clock plays no part in fixed steps.
    if (glassful_page_fixed_step()) return 1.f / 60.f;  // the page steps as a headless run does
#endif
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    // A long stall (a dragged window, a debugger) must not become one giant step.
    return static_cast<float>(std::clamp(dt, 0.0, 0.1));
  }
  bool PumpEvents() override {
    // Counts frames for the full-screen check, so this method has to run once a frame for that
    // delay to hold.
    chrome_.Tick();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        // Events behind the quit stay unread, since the run is over.
        case SDL_QUIT: return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          // Repeats are left out, or holding F11 would flip the full screen back and forth. The
          // key then goes on to OnKey, which has no case for it.
          if (e.key.keysym.sym == SDLK_F11 && e.type == SDL_KEYDOWN && !e.key.repeat) chrome_.ToggleFullscreen();
          OnKey(e.key, e.type == SDL_KEYDOWN);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: OnMouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN); break;
        case SDL_MOUSEMOTION: OnMouseMotion(e.motion); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: OnFinger(e.tfinger); break;
        case SDL_LOCALECHANGED: SystemLanguage::HandleEvent(e); break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Device::SendFocus(false);
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Device::SendFocus(true);
          // SDL sends this event for sizes set by the program as well as by the player, so the
          // chrome hears back about its own corrections.
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) chrome_.OnResized(e.window.data1, e.window.data2);
          break;
        default: break;
      }
    }
    return true;
  }
  SDL_Window* window() const { return window_; }
  // A renderer that waits for the display's refresh paces the loop; otherwise the loop waits
  // out the rest of the display's frame itself.
  void Present() override {
#ifndef __EMSCRIPTEN__  // the browser's animation frames pace the loop; a page must never wait
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 wait =
        pacer_.WaitAfterFrame(SDL_GetPerformanceCounter(), frequency, DisplayRefreshRate(), RendererSaysItWaits());
    // The wait is in counter ticks and SDL_Delay takes milliseconds. With 1,000,000,000 ticks a
    // second, 8,500,000 ticks become 8 ms; the fraction is dropped, so this never asks for more
    // than the wait.
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000 / frequency));
#endif
  }

 private:
  static void OnKey(const SDL_KeyboardEvent& k, bool down) {
    // A held key counts as one press, so holding space does not shake again and again.
    if (k.repeat) return;
    TiltEmulator* tilt = Accelerometer::Emulator();
    switch (k.keysym.sym) {
      case SDLK_ESCAPE: Input::OnKey(KeyCode::Escape, down); break;
      // Reported as both keys, so code that watches only Escape also answers the back button.
      case SDLK_AC_BACK: Input::OnKey(KeyCode::Back, down); Input::OnKey(KeyCode::Escape, down); break;
      // The emulator numbers the arrows 0 to 3: left, right, up, down. It needs the release as
      // well as the press, to know which are held.
      case SDLK_LEFT: tilt->SetKey(0, down); Input::OnKey(KeyCode::Left, down); break;
      case SDLK_RIGHT: tilt->SetKey(1, down); Input::OnKey(KeyCode::Right, down); break;
      case SDLK_UP: tilt->SetKey(2, down); Input::OnKey(KeyCode::Up, down); break;
      case SDLK_DOWN: tilt->SetKey(3, down); Input::OnKey(KeyCode::Down, down); break;
      case SDLK_SPACE:
        if (down) tilt->Shake();
        Input::OnKey(KeyCode::Space, down);
        break;
      default:
        // SDL's digit codes follow one another, so the distance from SDLK_0 picks the key: 7 gives
        // Alpha0 + 7. Pressing 0 also calls Upright before it is passed on as a digit.
        if (k.keysym.sym >= SDLK_0 && k.keysym.sym <= SDLK_9) {
          if (down && k.keysym.sym == SDLK_0) tilt->Upright();
          Input::OnKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k.keysym.sym - SDLK_0)), down);
        }
        break;
    }
  }
  // The left button is the player's finger; dragging with the right button tilts the phone.
  void OnMouseButton(const SDL_MouseButtonEvent& b, bool down) {
    if (b.which == SDL_TOUCH_MOUSEID) return;  // touches arrive as finger events
    if (b.button == SDL_BUTTON_LEFT) {
      Pointer::Push({down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, PixelPoint(b.x, b.y)});
    } else if (b.button == SDL_BUTTON_RIGHT) {
      tiltDragging_ = down;
    }
  }
  void OnMouseMotion(const SDL_MouseMotionEvent& m) {
    // SDL also makes mouse events out of touches; without this a finger's movement would count
    // twice.
    if (m.which == SDL_TOUCH_MOUSEID) return;
    // With both buttons held, one motion tilts the phone and moves the pointer.
    if (tiltDragging_) Accelerometer::Emulator()->Drag(static_cast<float>(m.xrel), static_cast<float>(m.yrel));
    if (m.state & SDL_BUTTON_LMASK) Pointer::Push({PointerEvent::Kind::Move, PixelPoint(m.x, m.y)});
  }
  void OnFinger(const SDL_TouchFingerEvent& f) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const auto kind = f.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                      : f.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                               : PointerEvent::Kind::Move;
    // SDL gives touch positions as fractions of the window, so they are scaled to window
    // coordinates before PixelPoint: 0.5 across a 540-wide window is 270. The finger's id keeps
    // simultaneous touches apart.
    Pointer::Push({kind, PixelPoint(static_cast<int>(f.x * static_cast<float>(w)), static_cast<int>(f.y * static_cast<float>(h))),
                   false, static_cast<int>(f.fingerId)});
  }
  // Window coordinates to drawable pixels (they differ on high-density screens).
  Vector2 PixelPoint(int x, int y) const {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    // A window 540 wide with 1080 pixels gives a factor of 2, so x = 100 becomes 200. A side of
    // zero falls back to 1 to avoid dividing by zero.
    const float sx = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.f;
    const float sy = h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
  }

  // SDL's own software renderer reports vsync but presents at once.
  bool RendererSaysItWaits() const {
    SDL_Renderer* renderer = SDL_GetRenderer(window_);
    SDL_RendererInfo info{};
    // No renderer, or one that cannot be asked, counts as not waiting, which leaves the pacing to
    // the loop.
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) &&
           !(info.flags & SDL_RENDERER_SOFTWARE);
  }

  int DisplayRefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Zero stands for an unknown rate, as it does in SDL's own display mode.
    return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
  }

  WindowChrome chrome_;
  FramePacer pacer_;
  // True from the right button's press to its release.
  bool tiltDragging_ = false;
  SDL_Window* window_ = nullptr;
  Uint64 last_ = 0;
};

}  // namespace

std::unique_ptr<Host> CreateWindowHost() {
  auto b = std::make_unique<WindowHost>();
  // The host destroyed here closes whatever Open had already set up.
  if (!b->Open()) return nullptr;
  return b;
}
