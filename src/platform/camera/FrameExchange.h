#pragma once
// Hands pictures from a capture thread to the main thread. The writer fills its own buffer
// and publishes it; the reader takes the newest published one. Buffers are swapped, never
// copied, so in steady state nothing is allocated; a picture that the reader did not take in
// time is overwritten by the next one (the main thread only ever wants the newest).
#include <mutex>

#include "platform/camera/FrameSource.h"

namespace camera {

class FrameExchange {
 public:
  // Writer: the buffer to fill next.
  CameraFrame& back() { return back_; }
  // Writer: makes the filled buffer the newest picture.
  void Publish();
  // Reader: swaps the newest picture into `frame`; false when nothing new came.
  bool Take(CameraFrame& frame);

 private:
  std::mutex mutex_;
  CameraFrame back_;   // the writer's, no lock needed
  CameraFrame ready_;  // under mutex_
  bool fresh_ = false;  // under mutex_
};

}  // namespace camera
