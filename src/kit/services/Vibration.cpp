/*
 * Turns each vibration request into one debug log line built from its arguments; a pattern is
 * reported by its step count, not its timings.
 */
#include "kit/services/Vibration.h"

#include <string>

#include "platform/engine/Log.h"

void Vibration::Vibrate() { Log::Debug("vibrate"); }
void Vibration::Vibrate(std::int64_t milliseconds) { Log::Debug("vibrate " + std::to_string(milliseconds) + " ms"); }
void Vibration::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
  Log::Debug("vibrate a pattern of " + std::to_string(pattern.size()) + " steps, repeat " + std::to_string(repeat));
}
void Vibration::Cancel() { Log::Debug("vibrate cancel"); }
