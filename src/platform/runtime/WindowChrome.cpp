/*
 * Keeps the desktop window's icon, shape and full screen in order, driven by the window host. The
 * names and the compose table act on the environment and so come before the video start; Attach
 * follows once the window exists. From then on size_ holds the last settled windowed size: resizes
 * are measured against it, and leaving the full screen returns to it. Two counters carry a switch
 * of the full screen across later frames and resize reports.
 */
#include "platform/runtime/WindowChrome.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/runtime/X11Window.h"

namespace {

constexpr int kIconPixels = 128;
constexpr const char* kDesktopId = "org.glassful.Glassful";
constexpr int kSmallestWidth = 270;
constexpr int kReportsWhileLeavingFullscreen = 4;
constexpr int kFramesForTheWindowManager = 30;  // half a second at 60 Hz

// Through the raster cache like every picture, so a start does not rasterise it again.
void SetIcon(SDL_Window* window) {
  const std::string file = Assets::Path("icon/glassful.svg").string();
  render::ImageFile icon = render::ReadImageFileSized(file, {kIconPixels, kIconPixels});
  if (!icon.surface) {
    Log::Warning("The window icon could not be read from " + file + ": " + icon.error);
    return;
  }
  // SDL keeps its own copy of the icon, so the surface is freed right after.
  SDL_SetWindowIcon(window, icon.surface);
  SDL_FreeSurface(icon.surface);
}

bool IsFullscreen(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

// The part of the window's screen a window may take, in window coordinates.
WindowAspect::Size UsableArea(SDL_Window* window) {
  SDL_Rect area{};
  const int display = SDL_GetWindowDisplayIndex(window);
  // Zero sides when the screen cannot be asked, which Settle takes as no limit.
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &area) != 0) return {};
  return {area.w, area.h};
}

}  // namespace

WindowChrome::EmptyComposeTable::EmptyComposeTable() {
  // Leaves set_ false, so the destructor does not remove a value the player set.
  if (SDL_getenv("XCOMPOSEFILE")) return;
  set_ = SDL_setenv("XCOMPOSEFILE", "/dev/null", 0) == 0;
}

WindowChrome::EmptyComposeTable::~EmptyComposeTable() {
  if (set_) unsetenv("XCOMPOSEFILE");
}

void WindowChrome::NameForDesktop() {
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", kDesktopId, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
}

void WindowChrome::Attach(SDL_Window* window) {
  window_ = window;
  SetIcon(window);
  // Multiplying first keeps the whole-number division exact: 270 * 16 / 9 is 480, while 16 / 9
  // alone would round to 1.
  SDL_SetWindowMinimumSize(window, kSmallestWidth, kSmallestWidth * WindowAspect::kPhoneHeight / WindowAspect::kPhoneWidth);
  SDL_GetWindowSize(window, &size_.width, &size_.height);
}

void WindowChrome::ToggleFullscreen() {
  if (!window_) return;
  const bool leaving = IsFullscreen(window_);
  if (SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Warning(std::string("Full screen could not be switched: ") + SDL_GetError());
    return;
  }
  // Leaving also cancels a check still pending from entering.
  framesToCheckFullscreen_ = leaving ? 0 : kFramesForTheWindowManager;
  if (leaving) {
    settlingAfterFullscreen_ = kReportsWhileLeavingFullscreen;
    // size_ is still the size from before, because OnResized ignores reports while the window is
    // full screen.
    SDL_SetWindowSize(window_, size_.width, size_.height);
  }
}

void WindowChrome::Tick() {
  // Of 30 frames the first 29 only count down; the 30th goes on to the check, and at zero later
  // calls stop here.
  if (framesToCheckFullscreen_ <= 0 || --framesToCheckFullscreen_ > 0) return;
  if (!window_ || !IsFullscreen(window_)) return;
  WindowAspect::Size laidOut;
  SDL_GetWindowSize(window_, &laidOut.width, &laidOut.height);
  const auto real = X11Window::ServerSize(window_);
  // SDL's size is what the game laid out for, the server's is what is shown; only a difference
  // between them needs mending.
  if (!real || *real == laidOut) return;
  SDL_Rect screen{};
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) != 0) return;
  if (X11Window::Place(window_, screen.x, screen.y, screen.w, screen.h)) {
    Log::Info("Full screen: no window manager took the window to the whole screen, so the game sized it " +
              std::to_string(screen.w) + " x " + std::to_string(screen.h) + " itself");
  }
}

void WindowChrome::OnResized(int width, int height) {
  if (!window_ || IsFullscreen(window_)) return;
  const WindowAspect::Size now{width, height};
  if (settlingAfterFullscreen_ > 0) {
    // A report of the remembered size ends the wait at once; others use up one of the four without
    // changing size_.
    settlingAfterFullscreen_ = now == size_ ? 0 : settlingAfterFullscreen_ - 1;
    return;
  }
  const WindowAspect::Size settled = WindowAspect::Settle(size_, now, UsableArea(window_));
  // Stored before the window is resized, so that the report this causes is compared with the
  // settled size. Widening 540 x 960 to 720 settles on 720 x 1280 if the screen has room.
  size_ = settled;
  // Setting the settled size reports one more resize, which then finds nothing to change.
  if (!(settled == now)) SDL_SetWindowSize(window_, settled.width, settled.height);
}
