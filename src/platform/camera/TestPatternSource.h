#pragma once
// A test camera: draws its pattern on the main thread from the engine's real-time clock at 30
// pictures a second, so headless runs and tests see the same pictures every time.
#include <string>

#include "platform/camera/FrameSource.h"
#include "platform/camera/TestPattern.h"

namespace camera {

class TestPatternSource : public FrameSource {
 public:
  static constexpr double kPicturesPerSecond = 30;

  TestPatternSource(std::string name, int device) : name_(std::move(name)), device_(device) {}

  void Start() override;
  void Stop() override { running_ = false; }
  PollResult Poll(CameraFrame& frame) override;
  std::string failure() const override { return {}; }

 private:
  std::string name_;
  int device_;
  PatternLabel label_;
  bool labelMade_ = false;
  bool running_ = false;
  long long lastPicture_ = -1;
};

}  // namespace camera
