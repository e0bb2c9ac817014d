#pragma once
// Routines that belong to the app rather than to a scene object: they run on an object that
// survives scene loads, so a routine that loads a new scene is not stopped by the load.
#include <string>

#include "platform/engine/Routine.h"

namespace AppRoutineOwner {
bool Start(Routine routine, std::string name = {});
}  // namespace AppRoutineOwner
