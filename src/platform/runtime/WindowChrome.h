#pragma once
// What the desktop window does around the game: it shows the game's icon, F11 switches it
// between a window and the full screen, and a window dragged to another size settles back on
// the phone's upright shape (a constrained resize; the full screen keeps the screen's shape and
// the canvas, matching height, shows more of the background at the sides).
#include "platform/runtime/WindowAspect.h"

struct SDL_Window;

class WindowChrome {
 public:
  // For the life of this object (the video subsystem's start) the X input method finds an
  // empty compose table, unless the player named one in XCOMPOSEFILE. The game takes no typed
  // text, so it has no use for compose sequences, and reading the locale's table (thousands of
  // lines, a character at a time) would hold up the first frame by more than ten milliseconds.
  // The environment is as it was afterwards, so that programs the game starts see the player's.
  class EmptyComposeTable {
   public:
    EmptyComposeTable();
    ~EmptyComposeTable();
    EmptyComposeTable(const EmptyComposeTable&) = delete;
    EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

   private:
    bool set_ = false;
  };

  // Before the video subsystem starts: the window's class (X11) and app id (Wayland) are the
  // id of the game's menu entry, so desktops match the window to its entry and icon. A value
  // the player set in the environment wins.
  static void NameForDesktop();
  // Sets the icon and the smallest size, and remembers the window's size.
  void Attach(SDL_Window* window);
  void ToggleFullscreen();
  // After the window's size changed to width × height (window coordinates).
  void OnResized(int width, int height);
  // Once a frame: a full screen that nothing granted is made good here.
  void Tick();

 private:
  SDL_Window* window_ = nullptr;
  WindowAspect::Size size_;
  // Leaving the full screen passes through sizes that are not the player's; the window goes
  // back to the size it had, and these few reports are let by.
  int settlingAfterFullscreen_ = 0;
  // Frames left before checking that the window really took the screen: a window manager
  // answers within a few frames; without one the window keeps its size, and the game then
  // sizes it to the screen itself, so that the layout for the screen is the one shown.
  int framesToCheckFullscreen_ = 0;
};
