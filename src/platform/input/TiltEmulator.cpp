#include "platform/input/TiltEmulator.h"

#include <algorithm>
#include <cmath>

Vector3 TiltEmulator::Read() {
  // Gravity as the screen sees it. A positive roll tips the right edge down, so "down"
  // leans toward the right edge (x > 0); pitching back toward flat moves it into −z.
  const float r = roll_ * kDeg2Rad, p = pitch_ * kDeg2Rad;
  Vector3 g{std::sin(r) * std::cos(p), -std::cos(r) * std::cos(p), -std::sin(p)};
  if (shakeLeft_ > 0) g.x += kShakeG;
  return g;
}

void TiltEmulator::Tick(float dt) {
  const float step = kDegreesPerSecond * dt;
  if (keys_[0]) roll_ -= step;
  if (keys_[1]) roll_ += step;
  if (keys_[2]) pitch_ += step;
  if (keys_[3]) pitch_ -= step;
  roll_ = std::remainder(roll_, 360.f);
  pitch_ = std::clamp(pitch_, -90.f, 90.f);
  shakeLeft_ = std::max(0.f, shakeLeft_ - dt);
}

void TiltEmulator::SetKey(int direction, bool down) {
  if (direction >= 0 && direction < 4) keys_[direction] = down;
}

void TiltEmulator::Drag(float dx, float dy) {
  roll_ = std::remainder(roll_ + dx * kDegreesPerPixel, 360.f);
  pitch_ = std::clamp(pitch_ - dy * kDegreesPerPixel, -90.f, 90.f);
}

void TiltEmulator::Shake() { shakeLeft_ = kShakeSeconds; }

void TiltEmulator::Upright() {
  roll_ = 0;
  pitch_ = 0;
}

void TiltEmulator::SetAngles(float rollDegrees, float pitchDegrees) {
  roll_ = rollDegrees;
  pitch_ = pitchDegrees;
}
