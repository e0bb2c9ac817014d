#pragma once
// What is logged while a recorder lives; the sink that was there before comes back when it
// goes. LogRecorder keeps every message with its level, LogTexts the texts from a level up.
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

// The texts of the messages at `atLeast` and above logged while it lives.
class LogTexts {
 public:
  explicit LogTexts(LogLevel atLeast = LogLevel::Debug) {
    previous_ = Log::SetSink([this, atLeast](LogLevel level, std::string_view text) {
      if (level >= atLeast) lines.emplace_back(text);
    });
  }
  ~LogTexts() { Log::SetSink(std::move(previous_)); }
  LogTexts(const LogTexts&) = delete;
  LogTexts& operator=(const LogTexts&) = delete;

  std::vector<std::string> lines;

 private:
  Log::Sink previous_;
};

}  // namespace testsupport
