#pragma once
// Runs the game: sets up the subsystems from the options, loads the first scene and drives
// frames until the frame count is reached, the game quits or the window closes.
#include "platform/runtime/Options.h"

namespace Runner {
int Run(const Options& options);
}  // namespace Runner
