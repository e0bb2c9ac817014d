// A headless run draws only the frames something looks at. Nothing the game does may depend
// on that: the same scripted run drawn on every frame (--draw-every 1) must leave the same
// scene dump and save the same screenshots, byte for byte. The two runs share this process,
// so this also holds only if the second starts as fresh as the first (no timers, tweens,
// physics or tilt left over).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "app/GameStart.h"
#include "platform/ui/UiRunHooks.h"
#include "platform/run/Options.h"
#include "platform/runtime/Runner.h"
#include "support/ScopedLogLevel.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Pieces fall in, the phone leans and comes back, the script saves one picture mid-way.
constexpr const char* kScript =
    "at 0.1 spawn 1\n"
    "at 0.4 spawn 3\n"
    "at 0.8 tilt -0.34 -0.94\n"
    "at 1.3 screenshot {DIR}/scripted.png\n"
    "at 1.6 tilt 0 -1\n";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file the run wrote under `dir`, by its path relative to it.
std::map<std::string, std::string> FilesUnder(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), dir).string()] = ReadFile(entry.path());
  }
  return files;
}

// One run of the game screen into `out`; `drawEvery` 0 draws only what is saved.
void RunInto(const testsupport::TempDir& temp, const std::string& name, int drawEvery) {
  const fs::path out = temp.path() / name;
  fs::create_directories(out / "shots");
  std::string script = kScript;
  script.replace(script.find("{DIR}"), 5, out.string());
  Options options;
  options.headless = true;
  options.frames = 130;
  options.scene = "Main";
  options.Part<GameStart::RunOptions>().drink = 1;
  options.seed = 7;
  options.script = temp.Write(name + ".txt", script);
  options.Part<UiRunHooks::RunOptions>().screenshot = (out / "last.png").string();
  options.Part<UiRunHooks::RunOptions>().screenshotEvery = 45;
  options.Part<UiRunHooks::RunOptions>().screenshotDir = (out / "shots").string();
  options.dumpScene = (out / "dump.json").string();
  options.dataDir = (temp.path() / (name + "-data")).string();
  options.reset = true;
  options.logLevel = LogLevel::Warning;
  options.Part<UiRunHooks::RunOptions>().drawEvery = drawEvery;
  const testsupport::ScopedLogLevel level;
  ASSERT_EQ(Runner::Run(options), 0);
}

TEST(HeadlessDrawing, OnlyDrawingWhatIsSavedGivesTheSameDumpAndScreenshots) {
  testsupport::TempDir temp;
  RunInto(temp, "saved-only", 0);
  RunInto(temp, "every-frame", 1);
  const auto savedOnly = FilesUnder(temp.path() / "saved-only");
  const auto everyFrame = FilesUnder(temp.path() / "every-frame");
  // frames 0, 45 and 90, the script's picture, the last frame and the dump
  ASSERT_EQ(savedOnly.size(), 6u);
  ASSERT_EQ(everyFrame.size(), savedOnly.size());
  for (const auto& [file, bytes] : savedOnly) {
    ASSERT_TRUE(everyFrame.count(file)) << file;
    EXPECT_FALSE(bytes.empty()) << file;
    EXPECT_TRUE(bytes == everyFrame.at(file)) << file << " differs between the two runs";
  }
}

}  // namespace
