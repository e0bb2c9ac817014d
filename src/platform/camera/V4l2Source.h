#pragma once
// A V4L2 camera as a frame source. The capture thread opens the node, asks for 1280 × 720
// YUYV (or Motion-JPEG when the camera offers no YUYV at that size), streams through
// memory-mapped buffers and converts each picture to RGBA for the main thread. When the
// camera cannot be opened, streams in neither format, or vanishes while streaming, the thread
// ends and the next Poll reports the failure.
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "platform/camera/FrameExchange.h"
#include "platform/camera/FrameSource.h"

namespace camera {

class V4l2Source : public FrameSource {
 public:
  V4l2Source(std::filesystem::path path, int width, int height);
  ~V4l2Source() override;

  void Start() override;
  void Stop() override;
  PollResult Poll(CameraFrame& frame) override;
  std::string failure() const override;

 private:
  void Capture();
  void Fail(std::string reason);

  std::filesystem::path path_;
  int width_, height_;
  FrameExchange exchange_;
  std::thread thread_;
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> failed_{false};
  mutable std::mutex failureMutex_;
  std::string failure_;  // under failureMutex_
};

}  // namespace camera
