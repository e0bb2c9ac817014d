#pragma once
// The window a run shows its frames in, for the subsystems that draw into it or pace
// themselves by it: set by the window host while it is open, null headless.
struct SDL_Window;

SDL_Window* ActiveWindow();
void SetActiveWindow(SDL_Window* window);
