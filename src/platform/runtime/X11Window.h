#pragma once
// The window as the X server has it. SDL takes a full screen it asked the window manager for
// as granted and reports the screen's size at once; without a window manager (a bare Xvfb)
// nothing ever resizes the window, and the game would lay out for a screen it is not shown on.
// These ask the server itself, through the X library SDL already loaded.
#include <optional>

#include "platform/runtime/WindowAspect.h"

struct SDL_Window;

namespace X11Window {

// The window's size in the X server, or nothing when it is not an X11 window.
std::optional<WindowAspect::Size> ServerSize(SDL_Window* window);
// Moves and sizes the X11 window directly; false when it is not an X11 window.
bool Place(SDL_Window* window, int x, int y, int width, int height);

}  // namespace X11Window
