/*
 * Parses short scripts and plays the result, using commands that do nothing but note their name
 * and time in ran. The registry is shared and must be filled before Parse, which checks names and
 * arguments against it. The player test then reads ran to see what was run, in which order and how
 * often.
 */
#include <gtest/gtest.h>

#include "platform/input/Script.h"

namespace {

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Script::ClearCommands();
    // The second string is the kind of arguments the parser demands: "xy" wants two numbers, "int"
    // a whole number, and an empty one no arguments.
    for (const auto& [name, args] : std::vector<std::pair<std::string, std::string>>{
             {"tilt", "xy"}, {"shake", ""}, {"tap", "name"}, {"tap-at", "xy"}, {"focus", "onoff"},
             {"screenshot", "path"}, {"quit", ""}, {"spawn", "int"}}) {
      // name = name makes a copy that outlives the loop. The handler also keeps this, so TearDown
      // must clear the registry before the fixture is gone.
      Script::Register(name, {args, [this, name = name](const ScriptCommand& c) { ran.push_back(name + "@" + std::to_string(c.at)); }});
    }
  }
  void TearDown() override { Script::ClearCommands(); }
  std::vector<std::string> ran;
};

}  // namespace

TEST_F(ScriptTest, ParsesCommandsCommentsAndSortsByTime) {
  std::string error;
  auto cmds = Script::Parse(
      "# a demo\n"
      "at 1.5 tap PlayButton   # the big one\n"
      "\n"
      "at 0 tilt 0.5 -0.8\n"
      "at 1.5 focus off\n",
      "demo.txt", error);
  ASSERT_TRUE(cmds) << error;
  ASSERT_EQ(cmds->size(), 3u);
  EXPECT_EQ((*cmds)[0].name, "tilt");
  EXPECT_EQ((*cmds)[0].args, (std::vector<std::string>{"0.5", "-0.8"}));
  EXPECT_EQ((*cmds)[1].name, "tap");
  EXPECT_EQ((*cmds)[1].line, 2);
  EXPECT_EQ((*cmds)[2].name, "focus");
}

TEST_F(ScriptTest, BadLinesNameTheFileLineAndExpectation) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"tap X", "s.txt:1: expected \"at SECONDS COMMAND ...\""},
      {"at soon tap X", "s.txt:1: expected a time in seconds (0 or more) after \"at\""},
      {"at -1 quit", "s.txt:1: expected a time in seconds (0 or more) after \"at\""},
      {"at 1", "s.txt:1: expected a command after the time"},
      {"\n\nat 1 jump", "s.txt:3: expected a command (one of focus, quit, screenshot, shake, spawn, tap, tap-at, tilt), not \"jump\""},
      {"at 1 tilt 1", "s.txt:1: expected two numbers X Y after \"tilt\""},
      {"at 1 tilt a b", "s.txt:1: expected two numbers X Y after \"tilt\""},
      {"at 1 shake now", "s.txt:1: expected no arguments after \"shake\""},
      {"at 1 tap", "s.txt:1: expected one name after \"tap\""},
      {"at 1 focus maybe", "s.txt:1: expected \"on\" or \"off\" after \"focus\""},
      {"at 1 spawn two", "s.txt:1: expected a whole number after \"spawn\""},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Script::Parse(c.text, "s.txt", error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST_F(ScriptTest, PlayerRunsEachCommandOnceWhenDue) {
  std::string error;
  auto cmds = Script::Parse("at 0 shake\nat 0.5 spawn 1\nat 0.5 quit\n", "s", error);
  ASSERT_TRUE(cmds);
  Script::Player player(*cmds);
  player.Advance(0.0);
  EXPECT_EQ(ran.size(), 1u);
  player.Advance(0.49);
  EXPECT_EQ(ran.size(), 1u);
  // Both commands at 0.5 are due together and run in script order; the call after it must not run
  // them again.
  player.Advance(0.5);
  player.Advance(0.6);
  EXPECT_EQ(ran, (std::vector<std::string>{"shake@0.000000", "spawn@0.500000", "quit@0.500000"}));
  EXPECT_TRUE(player.Finished());
}
