/*
 * Draws a synthetic picture each time the unscaled clock enters a new thirtieth of a second; polls
 * in between report no frame. Start must come first, since it renders the label, once, and lets
 * Poll run.
 */
#include "platform/camera/TestPatternSource.h"

#include <cmath>

#include "platform/engine/Time.h"

namespace camera {

namespace {
constexpr int kLabelPixelSize = 48;

// "Test camera 1 (front)" on two lines, "Test camera 1" over "front", to stay narrow.
std::vector<std::string> LabelLines(const std::string& name) {
  const size_t open = name.rfind(" (");
  if (open == std::string::npos || name.back() != ')') return {name};
  // For "Test camera 1 (front)", open is 13 and the size 21, so the second line is the 5
  // characters from 15: "front".
  return {name.substr(0, open), name.substr(open + 2, name.size() - open - 3)};
}

}  // namespace

void TestPatternSource::Start() {
  if (!labelMade_) {
    label_ = RenderPatternLabel(LabelLines(name_), kLabelPixelSize);
    labelMade_ = true;
  }
  running_ = true;
  lastPicture_ = -1;
}

PollResult TestPatternSource::Poll(CameraFrame& frame) {
  if (!running_) return PollResult::NoFrame;
  const auto picture = static_cast<long long>(std::floor(Time::unscaledTime * kPicturesPerSecond));
  if (picture == lastPicture_) return PollResult::NoFrame;
  lastPicture_ = picture;
  DrawTestPattern(Time::unscaledTime, device_, label_, frame);
  return PollResult::NewFrame;
}

}  // namespace camera
