#pragma once
// Tilt in the browser: the page's devicemotion readings (acceleration including gravity, in
// m/s² on the device's axes, gravity as the reaction force, as SDL's accelerometer reads on a
// phone). Until a reading comes (a desktop browser never sends one, a phone only once motion is
// allowed) the tilt emulator's keys and right-drag answer instead.
#include <memory>

#include "platform/input/Accelerometer.h"

namespace BrowserMotion {
std::unique_ptr<AccelerometerSource> CreateSource();
}  // namespace BrowserMotion
