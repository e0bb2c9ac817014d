// A fresh run has no tweens.
#include "platform/run/RunHooks.h"
#include "platform/tween/Tween.h"

namespace {
[[maybe_unused]] const bool kRegistered = RunHooks::AddReset(tween::KillAll);
}  // namespace
