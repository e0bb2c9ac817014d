#pragma once
// The game's log. Messages are used exactly as given (several are Russian, with ids set
// between "<b>" and "</b>"). A sink can be installed so tests can read what was logged.
#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

namespace Log {

void SetLevel(LogLevel level);
LogLevel GetLevel();
// The level as a log line names it: "debug", "info", "warning", "error".
const char* LevelTag(LogLevel level);
bool ParseLevel(std::string_view text, LogLevel& out);  // "debug", "info", "warning", "error", "off"

// The sink receives every message at or above the level. Returns the previous sink.
using Sink = std::function<void(LogLevel, std::string_view)>;
Sink SetSink(Sink sink);

void Write(LogLevel level, std::string_view message);
inline void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
inline void Info(std::string_view m) { Write(LogLevel::Info, m); }
inline void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
inline void Error(std::string_view m) { Write(LogLevel::Error, m); }

}  // namespace Log
