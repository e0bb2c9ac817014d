// A fresh run has no preference store open until it opens its own; closing commits what the
// last one left pending.
#include "platform/prefs/Prefs.h"
#include "platform/run/RunHooks.h"

namespace {
[[maybe_unused]] const bool kRegistered = RunHooks::AddReset(Prefs::Close);
}  // namespace
