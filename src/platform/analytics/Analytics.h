#pragma once
// The analytics service: custom events with a name and integer parameters. Each event is
// one JSON line {"time": seconds since the run started, "name": ..., "params": {...}} in
// analytics.jsonl beside the preference store, flushed at once, and a debug log line. A file
// that cannot be written costs one log line, never the game.
#include <filesystem>
#include <map>
#include <string>

namespace analytics {

using Params = std::map<std::string, int>;

void LogEvent(const std::string& name, const Params& params);
inline void LogEvent(const std::string& name, const std::string& key, int value) {
  LogEvent(name, Params{{key, value}});
}

// The file events go to; by default analytics.jsonl in the data folder. An empty path sends
// events to the log only (tests).
void SetFile(std::filesystem::path file);
const std::filesystem::path& File();

}  // namespace analytics
