#pragma once
// What one `glassful` run was asked for. The run's own settings are fields; a subsystem's
// settings are a record of its own type, kept here under that type (`Part<T>()`), filled by
// the flags the subsystem registered (RunFlags.h) and read by its run hooks. The run knows
// none of those records.
#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <typeindex>

#include "platform/engine/Log.h"

struct Options {
  bool headless = false;
  long long frames = -1;  // -1: until quit
  std::string scene;      // empty: the game's first scene
  std::string dumpScene;
  std::optional<std::uint32_t> seed;
  std::string script;
  std::string lang;  // "ru", "en", or empty for the system language
  std::string dataDir;
  bool reset = false;
  LogLevel logLevel = LogLevel::Info;
  std::string assets;  // empty: the assets beside the program
  bool rasterCache = true;  // keep rasterised pictures on disk for the next run
  bool help = false;
  bool version = false;

  // The record of type T, made with its defaults the first time it is asked for.
  template <class T>
  T& Part() {
    std::any& slot = parts_[std::type_index(typeid(T))];
    if (!slot.has_value()) slot = T{};
    return std::any_cast<T&>(slot);
  }
  // The record of type T as set, or its defaults when no flag of it was given.
  template <class T>
  const T& Part() const {
    static const T defaults{};
    const auto found = parts_.find(std::type_index(typeid(T)));
    return found == parts_.end() ? defaults : std::any_cast<const T&>(found->second);
  }

 private:
  std::map<std::type_index, std::any> parts_;
};

namespace CommandLine {
// Fills `out`; on a bad flag returns false with `error` saying what was expected.
bool Parse(int argc, const char* const* argv, Options& out, std::string& error);
// Every registered flag with its help line, in the order they were given their places.
std::string HelpText();
}  // namespace CommandLine
