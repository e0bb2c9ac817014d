// Scripts with numbers no float holds, times that never come, files that are no scripts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/input/Accelerometer.h"
#include "platform/input/Script.h"
#include "platform/runtime/ScriptCommands.h"
#include "platform/ui/UiRunHooks.h"
#include "support/TempDir.h"

namespace {

class ScriptLimitsTest : public ::testing::Test {
 protected:
  // The commands a real run knows, with their real effects.
  void SetUp() override {
    // The commands live in a table shared by all tests in the process, so it is emptied before
    // registering and again in TearDown.
    Script::ClearCommands();
    ScriptCommands::RegisterBuiltIns();
    UiRunHooks::RegisterScriptCommands();
  }
  void TearDown() override { Script::ClearCommands(); }
};

struct RefusedLine {
  const char* line;
  const char* expected;
};

TEST_F(ScriptLimitsTest, NumbersBeyondAFloatAndTimesThatNeverComeAreRefusedByLine) {
  // 1e39 fits a double but exceeds the largest float, about 3.4e38, while 1e999 exceeds a double
  // too. The comment line put before each case makes the faulty line number 2.
  const RefusedLine cases[] = {
      {"at 0 tilt 1e39 0", "odd.txt:2: expected two numbers X Y after \"tilt\""},
      {"at 0 tilt 0 -1e39", "odd.txt:2: expected two numbers X Y after \"tilt\""},
      {"at 0 tap-at 1e39 5", "odd.txt:2: expected two numbers X Y after \"tap-at\""},
      {"at 0 tilt nan 0", "odd.txt:2: expected two numbers X Y after \"tilt\""},
      {"at 0 tilt inf 0", "odd.txt:2: expected two numbers X Y after \"tilt\""},
      {"at nan quit", "odd.txt:2: expected a time in seconds"},
      {"at inf quit", "odd.txt:2: expected a time in seconds"},
      {"at 1e999 quit", "odd.txt:2: expected a time in seconds"},
  };
  for (const RefusedLine& c : cases) {
    std::string error;
    std::optional<std::vector<ScriptCommand>> commands;
    // Declared outside the macro and assigned inside it, because the checked statement has a scope
    // of its own.
    ASSERT_NO_THROW(commands = Script::Parse(std::string("# odd\n") + c.line + "\n", "odd.txt", error)) << c.line;
    EXPECT_FALSE(commands) << c.line;
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.line << ": " << error;
  }
}

TEST_F(ScriptLimitsTest, TinyNumbersAndAByteOrderMarkAreFine) {
  std::string error;
  // The literal is split after the byte order mark because a hex escape takes in every hex digit
  // that follows, and the "a" of "at" is one. 1e-40 and 1e-45 lie below the smallest normal float,
  // and 3.4e38 is just under the largest.
  auto commands = Script::Parse("\xEF\xBB\xBF" "at 0 tilt 1e-40 -1\nat 0 tap-at 1e-45 3.4e38\n", "bom.txt", error);
  ASSERT_TRUE(commands) << error;
  ASSERT_EQ(commands->size(), 2u);
  Script::Player player(std::move(*commands));
  // Both commands are due at time 0, so one advance plays them and finishes the script.
  EXPECT_NO_THROW(player.Advance(1));
  EXPECT_TRUE(player.Finished());
  EXPECT_EQ(Accelerometer::Current().y, -1.f);
  // The tilt is shared state and would otherwise carry over into later tests.
  Accelerometer::Reset();
}

TEST_F(ScriptLimitsTest, FilesThatAreNoScriptsAreRefusedNamingThem) {
  testsupport::TempDir dir;
  struct Case {
    std::string path;
    const char* why;
  };
  const std::string pipe = (dir.path() / "script.fifo").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string huge = (dir.path() / "huge.txt").string();
  // The empty file has to be written first, since resizing needs an existing one. 16 << 20 is
  // 16,777,216 bytes.
  std::filesystem::resize_file(dir.Write("huge.txt", ""), (16u << 20) + 1);  // one byte past the largest script, sparse
  const Case cases[] = {
      {dir.path().string(), "it is a folder"},
      {"/dev/zero", "it is a device"},  // read without end otherwise
      {pipe, "it is a named pipe"},    // the open itself would wait for a writer
      {huge, "it is too large"},
      {(dir.path() / "missing.txt").string(), "it cannot be opened"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Script::LoadFile(c.path, error)) << c.path;
    EXPECT_EQ(error, c.path + ": expected a readable script file (" + c.why + ")");
  }
}

}  // namespace
