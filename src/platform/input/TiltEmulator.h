#pragma once
// The desktop's stand-in for a phone in the hand. Left/right roll the "phone" around the
// screen's normal, up/down tip it back toward lying flat, a mouse drag does both, Space
// gives a shake (a jolt of about 2.5 g for a few frames) and 0 stands it upright again.
#include "platform/input/Accelerometer.h"

class TiltEmulator final : public AccelerometerSource {
 public:
  const char* Name() const override { return "tilt emulator"; }
  Vector3 Read() override;
  void Tick(float unscaledDelta) override;

  void SetKey(int direction /* 0 left, 1 right, 2 up, 3 down */, bool down);
  void Drag(float dxPixels, float dyPixels);
  void Shake();
  void Upright();

  float rollDegrees() const { return roll_; }
  float pitchDegrees() const { return pitch_; }
  void SetAngles(float rollDegrees, float pitchDegrees);

  static constexpr float kDegreesPerSecond = 120;
  static constexpr float kDegreesPerPixel = 0.4f;
  static constexpr float kShakeG = 2.5f;
  static constexpr float kShakeSeconds = 0.15f;

 private:
  float roll_ = 0;   // clockwise tilt of the screen, degrees
  float pitch_ = 0;  // 0 upright, 90 lying flat face up
  bool keys_[4] = {};
  float shakeLeft_ = 0;
};
