// A fresh run's physics world is empty and at rest.
#include "platform/physics2d/Physics2D.h"
#include "platform/run/RunHooks.h"

namespace {
[[maybe_unused]] const bool kRegistered = RunHooks::AddReset(Physics2D::Reset);
}  // namespace
