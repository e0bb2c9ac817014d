/*
 * Asks the X server for a window's real size, or moves the window there directly, going around
 * SDL's own record of it. Both calls first get the X handles from SDL and look up the X functions
 * by name at run time, and give up quietly if either is absent. Builds without X11 get versions
 * that report the same absence, so callers need no platform checks.
 */
#include "platform/runtime/X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define GLASSFUL_X11_WINDOW 1
#endif

namespace X11Window {

#ifdef GLASSFUL_X11_WINDOW

namespace {

struct Handles {
  Display* display = nullptr;
  ::Window window = 0;
};

std::optional<Handles> HandlesOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL fills the structure only if it is told which version the caller was built with.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return Handles{info.info.x11.display, info.info.x11.window};
}

// A function of the X library SDL loaded (never loaded here, so a build without X11 at run
// time finds nothing).
template <class Function>
Function XFunction(const char* name) {
  // RTLD_NOLOAD gives a handle only if the library is already in the process.
  void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  return library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

}  // namespace

std::optional<WindowAspect::Size> ServerSize(SDL_Window* window) {
  const auto handles = HandlesOf(window);
  using GetGeometry = int (*)(Display*, Drawable, ::Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);
  const auto get = XFunction<GetGeometry>("XGetGeometry");
  if (!handles || !get) return std::nullopt;
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  // XGetGeometry returns zero on failure. The position, border and depth are asked for only
  // because the call requires places for them.
  if (!get(handles->display, handles->window, &root, &x, &y, &width, &height, &border, &depth)) return std::nullopt;
  return WindowAspect::Size{static_cast<int>(width), static_cast<int>(height)};
}

bool Place(SDL_Window* window, int x, int y, int width, int height) {
  const auto handles = HandlesOf(window);
  using MoveResize = int (*)(Display*, ::Window, int, int, unsigned, unsigned);
  using Flush = int (*)(Display*);
  const auto moveResize = XFunction<MoveResize>("XMoveResizeWindow");
  const auto flush = XFunction<Flush>("XFlush");
  if (!handles || !moveResize || !flush) return false;
  moveResize(handles->display, handles->window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
  // Xlib only queues the request; the flush sends it to the server now.
  flush(handles->display);
  return true;
}

#else

std::optional<WindowAspect::Size> ServerSize(SDL_Window*) { return std::nullopt; }
bool Place(SDL_Window*, int, int, int, int) { return false; }

#endif

}  // namespace X11Window
