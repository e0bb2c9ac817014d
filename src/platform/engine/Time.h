#pragma once
// The frame clock. The main loop advances it once per frame from the backend's clock (the
// real clock in a window, a fixed step headless). Everything on game time uses the scaled
// values and stands still at time scale 0; real-time work uses the unscaled ones.
#include <cstdint>

struct Time {
  static inline float deltaTime = 0;          // scaled seconds of this frame
  static inline float unscaledDeltaTime = 0;  // real seconds of this frame
  static inline double time = 0;              // scaled seconds since start
  static inline double unscaledTime = 0;      // real seconds since start
  static inline float timeScale = 1;
  static inline std::int64_t frameCount = 0;
  static inline float fixedDeltaTime = 0.02f;  // the physics step

  // Called by the main loop at the start of a frame.
  static void Advance(float unscaledDelta) {
    unscaledDeltaTime = unscaledDelta;
    deltaTime = unscaledDelta * timeScale;
    unscaledTime += unscaledDelta;
    time += deltaTime;
    ++frameCount;
  }
  static void Reset() {
    deltaTime = unscaledDeltaTime = 0;
    time = unscaledTime = 0;
    timeScale = 1;
    frameCount = 0;
  }
};
