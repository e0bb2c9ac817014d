// A run driven one frame at a time (as the browser's animation frames drive it) is the same run
// as the loop's: the same frames, the same scene dump, and it ends at the same frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/GameStart.h"
#include "platform/run/Options.h"
#include "platform/runtime/Runner.h"
#include "support/ScopedLogLevel.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr long long kFrames = 40;

// A file that cannot be opened reads as an empty string, so callers comparing two files must first
// check that one has content.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Seed, scene, drink and script are the same for every caller, while the script file, dump and
// data folder are named after name. Runs in one temp folder therefore neither share stored data
// nor overwrite each other's dump.
Options GameScreenRun(const testsupport::TempDir& temp, const std::string& name) {
  Options options;
  options.headless = true;
  options.frames = kFrames;
  options.scene = "Main";
  options.Part<GameStart::RunOptions>().drink = 1;
  options.seed = 7;
  options.script = temp.Write(name + ".txt", "at 0.1 spawn 1\nat 0.3 tilt -0.34 -0.94\n");
  options.dumpScene = (temp.path() / (name + ".json")).string();
  options.dataDir = (temp.path() / (name + "-data")).string();
  options.reset = true;
  options.logLevel = LogLevel::Warning;
  return options;
}

TEST(RunnerSessionTest, FrameByFrameIsTheSameRunAsTheLoop) {
  const testsupport::ScopedLogLevel level;
  testsupport::TempDir temp;
  ASSERT_EQ(Runner::Run(GameScreenRun(temp, "loop")), 0);

  int exitCode = -1;
  const auto session = Runner::Session::Start(GameScreenRun(temp, "steps"), exitCode);
  ASSERT_TRUE(session);
  // Counts only the calls that returned true: frames 1 to 40 do, and the 41st call returns false
  // and ends the loop, leaving steps at 40.
  long long steps = 0;
  while (session->Step()) ++steps;
  EXPECT_EQ(steps, kFrames);
  EXPECT_EQ(session->FramesDone(), kFrames);
  EXPECT_FALSE(session->Step()) << "a finished run runs no more frames";
  EXPECT_EQ(session->FramesDone(), kFrames);
  EXPECT_EQ(session->Finish(), 0);

  const std::string loopDump = ReadFile(temp.path() / "loop.json");
  // Without this check two missing dumps would both read as empty and compare equal.
  ASSERT_FALSE(loopDump.empty());
  EXPECT_TRUE(loopDump == ReadFile(temp.path() / "steps.json")) << "the two runs' scene dumps differ";
}

TEST(RunnerSessionTest, ARunThatCannotStartGivesNoSessionAndTheLoopsExitCode) {
  const testsupport::ScopedLogLevel level;
  testsupport::TempDir temp;
  Options missingScript = GameScreenRun(temp, "no-script");
  missingScript.logLevel = LogLevel::Off;
  missingScript.script = (temp.path() / "there-is-no-such-script.txt").string();
  Options missingScene = GameScreenRun(temp, "no-scene");
  missingScene.scene = "NoSuchScene";
  missingScene.logLevel = LogLevel::Off;
  for (const Options& options : {missingScript, missingScene}) {
    // Starts at 0 so that the non-zero code checked below can only have been set by Start.
    int exitCode = 0;
    EXPECT_FALSE(Runner::Session::Start(options, exitCode));
    EXPECT_NE(exitCode, 0);
    // The same options go through the loop as well, so the test compares the two codes without
    // fixing their value.
    EXPECT_EQ(exitCode, Runner::Run(options)) << options.scene;
  }
}

}  // namespace
