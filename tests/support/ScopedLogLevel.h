#pragma once
// Sets the log level for one test (or a run it starts: a run sets the level of the whole
// process) and puts the old level back.
#include "platform/engine/Log.h"

namespace testsupport {

class ScopedLogLevel {
 public:
  ScopedLogLevel() = default;  // only restores: for code under test that sets the level itself
  explicit ScopedLogLevel(LogLevel level) { Log::SetLevel(level); }
  ~ScopedLogLevel() { Log::SetLevel(old_); }
  ScopedLogLevel(const ScopedLogLevel&) = delete;
  ScopedLogLevel& operator=(const ScopedLogLevel&) = delete;

 private:
  LogLevel old_ = Log::GetLevel();
};

}  // namespace testsupport
