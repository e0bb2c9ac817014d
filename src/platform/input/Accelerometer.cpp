/*
 * Serves tilt readings through one pointer, the active source, which is the emulator until Init
 * finds a device or a script command is first used. Current, SourceName and Tick all go through
 * that pointer, so a source that is not active gets no ticks and its countdowns stand still. The
 * shared state owns the sources, and the pointer must be aimed anew whenever the one it refers to
 * is destroyed.
 */
#include "platform/input/Accelerometer.h"

#include <SDL.h>

#include "platform/engine/Log.h"
#include "platform/input/TiltEmulator.h"
#ifdef __EMSCRIPTEN__
#include "platform/input/BrowserMotion.h"
#endif

namespace {

constexpr float kStandardGravity = 9.80665f;

// The SDL accelerometer sensor, or a game controller's motion sensor.
class SdlSensorSource final : public AccelerometerSource {
 public:
  // Takes over an already opened handle and closes it on destruction.
  explicit SdlSensorSource(SDL_Sensor* s) : sensor_(s) {}
  ~SdlSensorSource() override { SDL_SensorClose(sensor_); }
  const char* Name() const override { return "accelerometer sensor"; }
  Vector3 Read() override {
    // If SDL writes nothing, these values stand and convert to a phone at rest, upright.
    float v[3] = {0, kStandardGravity, 0};
    SDL_SensorUpdate();
    SDL_SensorGetData(sensor_, v, 3);
    return SensorToGame(v);
  }

 private:
  SDL_Sensor* sensor_;
};

class ControllerSource final : public AccelerometerSource {
 public:
  explicit ControllerSource(SDL_GameController* c) : pad_(c) {}
  ~ControllerSource() override { SDL_GameControllerClose(pad_); }
  const char* Name() const override { return "game controller motion sensor"; }
  Vector3 Read() override {
    float v[3] = {0, kStandardGravity, 0};
    // No update is requested here, unlike for the sensor above, so this reads the state SDL last
    // gathered.
    SDL_GameControllerGetSensorData(pad_, SDL_SENSOR_ACCEL, v, 3);
    return SensorToGame(v);
  }

 private:
  SDL_GameController* pad_;
};

// Holds the last scripted reading; a shake adds a jolt for a few frames.
class ScriptedSource final : public AccelerometerSource {
 public:
  const char* Name() const override { return "scripted trace"; }
  Vector3 Read() override {
    Vector3 r = reading;
    // The jolt goes on a copy, so the held reading returns unchanged when the shake runs out.
    if (shakeLeft > 0) r.x += TiltEmulator::kShakeG;
    return r;
  }
  void Tick(float dt) override { shakeLeft = shakeLeft > dt ? shakeLeft - dt : 0; }
  Vector3 reading{0, -1, 0};
  float shakeLeft = 0;
};

// The emulator is a plain member, not a pointer, so there is a source to fall back on at any time.
struct State {
  TiltEmulator emulator;
  std::unique_ptr<AccelerometerSource> device;
  std::unique_ptr<ScriptedSource> scripted;
  AccelerometerSource* active = &emulator;
};

State& S() {
  static State s;
  return s;
}

std::unique_ptr<AccelerometerSource> FindDevice() {
#ifdef __EMSCRIPTEN__
  return BrowserMotion::CreateSource();  // SDL has no sensor in a browser; the page reads it
#else
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    // Other sensor types are passed over, and an accelerometer that will not open leaves the
    // search to go on.
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    if (SDL_Sensor* s = SDL_SensorOpen(i)) return std::make_unique<SdlSensorSource>(s);
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    if (!c) continue;
    // SDL leaves controller sensors off until they are enabled, so a pad counts only if that
    // succeeds. Otherwise its handle has no owner and is closed below.
    if (SDL_GameControllerHasSensor(c, SDL_SENSOR_ACCEL) &&
        SDL_GameControllerSetSensorEnabled(c, SDL_SENSOR_ACCEL, SDL_TRUE) == 0) {
      return std::make_unique<ControllerSource>(c);
    }
    SDL_GameControllerClose(c);
  }
  return nullptr;
#endif
}

}  // namespace

// Dividing by standard gravity gives g, and the sign turns the reaction force into the pull
// itself: 9.80665 on y becomes -1.
Vector3 SensorToGame(const float v[3]) {
  return {-v[0] / kStandardGravity, -v[1] / kStandardGravity, -v[2] / kStandardGravity};
}

namespace Accelerometer {

void Init(bool useDevices) {
  State& s = S();
  s.device = useDevices ? FindDevice() : nullptr;
  // A script already in use outranks a device found now. This also re-aims the pointer after the
  // line above may have destroyed the source it referred to.
  s.active = s.scripted ? static_cast<AccelerometerSource*>(s.scripted.get())
                        : (s.device ? s.device.get() : static_cast<AccelerometerSource*>(&s.emulator));
  Log::Info(std::string("Tilt comes from the ") + s.active->Name());
}

Vector3 Current() { return S().active->Read(); }
const char* SourceName() { return S().active->Name(); }
void Tick(float dt) { S().active->Tick(dt); }

static ScriptedSource& Scripted() {
  State& s = S();
  // Only the first use switches the source; later calls change the same object, so a tilt and a
  // shake can overlap.
  if (!s.scripted) {
    s.scripted = std::make_unique<ScriptedSource>();
    s.active = s.scripted.get();
  }
  return *s.scripted;
}

void ScriptTilt(Vector2 xy) { Scripted().reading = Vector3{xy.x, xy.y, 0}; }
void ScriptShake() { Scripted().shakeLeft = TiltEmulator::kShakeSeconds; }
TiltEmulator* Emulator() { return &S().emulator; }

void Reset() {
  State& s = S();
  s.device.reset();
  s.scripted.reset();
  s.emulator.Upright();
  // The pointer may refer to a source destroyed above, so nothing may read the tilt before this
  // line.
  s.active = &s.emulator;
}

}  // namespace Accelerometer
