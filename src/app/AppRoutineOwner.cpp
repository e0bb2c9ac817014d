#include "app/AppRoutineOwner.h"

#include "platform/engine/AppRoutines.h"

namespace AppRoutineOwner {

// One runner for the whole app: the engine's.
bool Start(Routine routine, std::string name) { return AppRoutines::Start(std::move(routine), std::move(name)); }

}  // namespace AppRoutineOwner
