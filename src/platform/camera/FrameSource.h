#pragma once
// Where a camera texture's pictures come from. A source is started and stopped on the main
// thread and polled there once a frame; it may capture on a thread of its own in between.
#include <cstdint>
#include <string>
#include <vector>

namespace camera {

// One picture: RGBA8 rows, top row first.
struct CameraFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

enum class PollResult { NoFrame, NewFrame, Failed };

class FrameSource {
 public:
  virtual ~FrameSource() = default;
  // Begins producing pictures; a failure shows in the next Poll.
  virtual void Start() = 0;
  // Ends production; returns once no thread of the source runs.
  virtual void Stop() = 0;
  // Hands the newest picture since the last call to `frame` (its old buffer may be taken in
  // exchange and reused). Failed once the camera broke or vanished; `failure()` says why.
  virtual PollResult Poll(CameraFrame& frame) = 0;
  virtual std::string failure() const = 0;
};

}  // namespace camera
