#pragma once
// The interface's part of a `glassful` run (registered with RunHooks at start-up):
//   setup       the script commands tap NAME, tap-at X Y, press NAME, release NAME and
//               screenshot PATH
//   sceneReady  the drawing device: for the window, or a 540 × 960 software surface
//               headless; a Render hook draws the canvases every frame in a window, and
//               headless only the frames something looks at (a screenshot due, the last
//               frame with --screenshot, every K-th with --draw-every K); the others are only
//               laid out
//   every frame with --screenshot-every K DIR, frames 0, K, 2K, ... as DIR/frame_NNNNNN.png
//   finish      --screenshot PATH: the last frame; then the device is closed
#include <string>

#include "platform/engine/Math.h"

class GameObject;

namespace UiRunHooks {

// The run's drawing flags (--screenshot, --screenshot-every, --draw-every, --drawing).
struct RunOptions {
  std::string screenshot;
  int screenshotEvery = 0;
  std::string screenshotDir;
  int drawEvery = 0;             // headless: also draw every K-th frame though nothing is saved
  std::string drawing = "auto";  // a window's frames: "auto", "cpu" or "gpu"
};

constexpr int kHeadlessWidth = 540;
constexpr int kHeadlessHeight = 960;

void RegisterScriptCommands();
// The first active object of a loaded scene named `name` with a graphic that takes raycasts
// (else the first active one with that name under a canvas); null when there is none.
GameObject* FindTapTarget(const std::string& name);
// Where a tap on `target` lands: the centre of its rectangle, in screen pixels.
Vector2 TapPoint(const GameObject& target);

}  // namespace UiRunHooks
