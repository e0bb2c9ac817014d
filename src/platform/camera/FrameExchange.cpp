/*
 * Both swaps run under one mutex, and `fresh_` ensures that a published picture is taken at most
 * once.
 */
#include "platform/camera/FrameExchange.h"

#include <utility>

namespace camera {

void FrameExchange::Publish() {
  std::lock_guard lock(mutex_);
  std::swap(back_, ready_);
  fresh_ = true;
}

bool FrameExchange::Take(CameraFrame& frame) {
  std::lock_guard lock(mutex_);
  if (!fresh_) return false;
  std::swap(frame, ready_);
  fresh_ = false;
  return true;
}

}  // namespace camera
