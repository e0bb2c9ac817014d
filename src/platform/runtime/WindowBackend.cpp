/*
 * Gives the run a plain desktop window, or a null pointer when no visible one can be had. The
 * factory at the end opens the backend once, and a failure at any step logs its reason and lets
 * the destructor undo what was done. Frame times come from the counter value in last_, which each
 * measurement replaces.
 */
#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"
#include "platform/runtime/Backend.h"

namespace {

class WindowBackend final : public Backend {
 public:
  // Also runs after a failed Open, when there may be no window yet.
  ~WindowBackend() override {
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_GetNumVideoDisplays() < 1) {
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
    // Started last, so the time spent opening the window is not counted in the first frame.
    last_ = SDL_GetPerformanceCounter();
    return true;
  }
  const char* Name() const override { return "window"; }
  float NextFrameDelta() override {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    // A long stall (a dragged window, a debugger) must not become one giant step.
    return static_cast<float>(std::clamp(dt, 0.0, 0.1));
  }
  bool PumpEvents() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      // Returns at once, leaving later events in the queue, since the run ends here.
      if (e.type == SDL_QUIT) return false;
    }
    return true;
  }
  // Gives up the processor for about a millisecond, so the loop does not spin.
  void Present() override { SDL_Delay(1); }

 private:
  SDL_Window* window_ = nullptr;
  Uint64 last_ = 0;
};

}  // namespace

std::unique_ptr<Backend> CreateWindowBackend() {
  auto b = std::make_unique<WindowBackend>();
  if (!b->Open()) return nullptr;
  return b;
}
