#pragma once
// The host a run happens in: it owns the clock and the output. A window runs on the real
// clock; headless runs advance a fixed 1/60 s per frame, so scripted runs repeat exactly.
#include <memory>
#include <string>

class Host {
 public:
  virtual ~Host() = default;
  virtual const char* Name() const = 0;
  // Seconds for the next frame.
  virtual float NextFrameDelta() = 0;
  // Handles window and device events; false once the host wants to close.
  virtual bool PumpEvents() = 0;
  // Shows the frame that was just drawn.
  virtual void Present() = 0;
};

std::unique_ptr<Host> CreateHeadlessHost();
// Null (after one log line saying why) when no display can be opened.
std::unique_ptr<Host> CreateWindowHost();
