// A fresh run hears nothing of the last one: no keys or pointers down, the tilt upright from
// the emulator alone, and no script commands until the run registers its own.
#include "platform/input/Accelerometer.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/input/Script.h"
#include "platform/run/RunHooks.h"

namespace {
[[maybe_unused]] const bool kRegistered = RunHooks::AddReset([] {
  Accelerometer::Reset();
  Input::Reset();
  Pointer::Clear();
  Script::ClearCommands();
});
}  // namespace
