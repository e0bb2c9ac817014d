#pragma once
// The phone's vibrator. The desktop has none: each call is only logged at debug level, and
// the game itself never calls these (the vibration switch is stored and shown only).
#include <cstdint>
#include <vector>

class Vibration {
 public:
  static void Vibrate();
  static void Vibrate(std::int64_t milliseconds);
  static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
  static void Cancel();
  static bool HasVibrator() { return true; }
  static bool isAndroid() { return true; }
};
