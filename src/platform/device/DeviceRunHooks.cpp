// A fresh run opens no link until the game allows it again.
#include "platform/device/Device.h"
#include "platform/run/RunHooks.h"

namespace {
[[maybe_unused]] const bool kRegistered = RunHooks::AddReset(Device::ClearAllowedLinks);
}  // namespace
