/*
 * Keeps one process-wide window pointer, null until set and never owned.
 */
#include "platform/run/ActiveWindow.h"

namespace {
SDL_Window* g_activeWindow = nullptr;
}  // namespace

SDL_Window* ActiveWindow() { return g_activeWindow; }
void SetActiveWindow(SDL_Window* window) { g_activeWindow = window; }
