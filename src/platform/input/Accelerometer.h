#pragma once
// Where tilt readings come from. Sources are asked in order and the first one found wins:
// the device's accelerometer sensor (phones, some laptops), a game controller's motion
// sensor, a scripted trace, and on the desktop the tilt emulator (keys and mouse). Readings
// are in g with the game's axes (see Input::acceleration).
#include <memory>
#include <string>

#include "platform/engine/Math.h"

class TiltEmulator;

class AccelerometerSource {
 public:
  virtual ~AccelerometerSource() = default;
  virtual const char* Name() const = 0;
  virtual Vector3 Read() = 0;
  virtual void Tick(float /*unscaledDelta*/) {}
};

namespace Accelerometer {
// Picks the source: with `useDevices` the SDL sensor and controllers are tried first (SDL's
// sensor subsystem must be initialised by the host). Logs which source won.
void Init(bool useDevices);
Vector3 Current();
const char* SourceName();
void Tick(float unscaledDelta);  // once per frame
// A scripted trace takes over from the moment it is first used: hold a reading, or jolt.
void ScriptTilt(Vector2 xy);
void ScriptShake();
// The desktop emulator, for the window host to feed.
TiltEmulator* Emulator();
void Reset();  // tests: back to the emulator alone, upright
}  // namespace Accelerometer

// Converts a device sensor's reading (m/s², SDL's axes: at rest gravity reads as +y when
// upright, i.e. the reaction force) into the game's g reading (upright (0, −1, 0)).
Vector3 SensorToGame(const float metresPerSecond2[3]);
