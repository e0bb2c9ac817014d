#pragma once
// The `glassful` command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

struct Options {
  bool headless = false;
  long long frames = -1;  // -1: until quit
  std::string scene;      // empty: the game's first scene (the start screen; the game screen with --drink)
  std::string dumpScene;
  std::optional<std::uint32_t> seed;
  std::string script;
  std::string screenshot;
  int screenshotEvery = 0;
  std::string screenshotDir;
  int drawEvery = 0;  // headless: also draw every K-th frame though nothing is saved
  std::string drawing = "auto";  // a window's frames: "auto", "cpu" or "gpu"
  std::string lang;  // "ru", "en", or empty for the system language
  std::string dataDir;
  bool reset = false;
  LogLevel logLevel = LogLevel::Info;
  int drink = -1;  // opens this drink directly
  std::string ads = "normal";  // the simulated ad networks' profile
  // Test-pattern cameras in place of the system's, one front-facing flag each (empty: none).
  std::optional<std::vector<bool>> cameraTest;
  int cameraRotation = 0;                 // degrees the cameras report
  std::string cameraPermission = "auto";  // how a permission request is answered
  std::string assets;  // empty: the assets beside the program
  bool rasterCache = true;  // keep rasterised pictures on disk for the next run
  bool help = false;
  bool version = false;
  // Flags that subsystems registered (name → value) for things the core does not know.
  std::vector<std::pair<std::string, std::string>> extra;
};

namespace CommandLine {
// Fills `out`; on a bad flag returns false with `error` saying what was expected.
bool Parse(int argc, const char* const* argv, Options& out, std::string& error);
std::string HelpText();
}  // namespace CommandLine
