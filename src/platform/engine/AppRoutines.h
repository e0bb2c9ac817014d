#pragma once
// Routines that belong to the app rather than to a scene: they run on an object of the
// surviving scene, so loading a scene (the loading screen's own work included) never stops
// them. A named routine can be stopped by name; starting a name again does not stop the
// one already running under it (stop it first when only one should run).
#include <string>

#include "platform/engine/Routine.h"

class GameObject;

namespace AppRoutines {
// Starts `routine` on the app's runner: it runs at once up to its first wait. False for an
// empty routine.
bool Start(Routine routine, std::string name = {});
void Stop(const std::string& name);
void StopAll();
// The runner's object in the surviving scene, made on first use.
GameObject* Runner();
}  // namespace AppRoutines
