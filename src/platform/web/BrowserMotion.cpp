// The page's motion readings as the accelerometer's source (declared in platform/input, where the
// accelerometer chooses it).
#include "platform/input/BrowserMotion.h"

#include <emscripten.h>

#include "platform/input/TiltEmulator.h"

namespace {

struct Reading {
  bool seen = false;
  float metresPerSecond2[3] = {0, 0, 0};
};
Reading g_latest;

class BrowserMotionSource final : public AccelerometerSource {
 public:
  const char* Name() const override { return g_latest.seen ? "browser motion sensor" : "tilt emulator (no motion sensor yet)"; }
  Vector3 Read() override {
    if (g_latest.seen) return SensorToGame(g_latest.metresPerSecond2);
    return Accelerometer::Emulator()->Read();
  }
  void Tick(float unscaledDelta) override {
    if (!g_latest.seen) Accelerometer::Emulator()->Tick(unscaledDelta);
  }
};

}  // namespace

namespace BrowserMotion {
std::unique_ptr<AccelerometerSource> CreateSource() { return std::make_unique<BrowserMotionSource>(); }
}  // namespace BrowserMotion

// The page's devicemotion handler, with iOS's signs already turned to the common ones.
extern "C" EMSCRIPTEN_KEEPALIVE void glassful_page_motion(float x, float y, float z) {
  g_latest.seen = true;
  g_latest.metresPerSecond2[0] = x;
  g_latest.metresPerSecond2[1] = y;
  g_latest.metresPerSecond2[2] = z;
}
