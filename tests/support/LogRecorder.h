#pragma once
// Every message logged while it lives, with its level; the sink that was there before comes
// back when it goes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Log.h"

namespace testsupport {

class LogRecorder {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogRecorder() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
  }
  ~LogRecorder() { Log::SetSink(std::move(previous_)); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  int Count(LogLevel level) const {
    int n = 0;
    for (const Line& line : lines) n += line.level == level;
    return n;
  }
  // The lines of `level` that hold `part`.
  int Count(LogLevel level, std::string_view part) const {
    int n = 0;
    for (const Line& line : lines) n += line.level == level && line.text.find(part) != std::string::npos;
    return n;
  }

  std::vector<Line> lines;

 private:
  Log::Sink previous_;
};

}  // namespace testsupport
