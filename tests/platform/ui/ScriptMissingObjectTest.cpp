// A script command whose object is not there says which command found nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/input/Script.h"
#include "platform/ui/UiRunHooks.h"
#include "support/LogRecorder.h"

namespace {

// Plays tap, press and release against an object name that does not exist and expects one warning
// for each, in script order. The commands live in a registry shared through Script's static calls,
// so the test clears it before registering its own and again at the end.
class ScriptMissingObjectTest : public UiTest {};

TEST_F(ScriptMissingObjectTest, EachCommandNamesWhatItWouldHaveDone) {
  Script::ClearCommands();
  UiRunHooks::RegisterScriptCommands();
  std::string error;
  auto commands = Script::Parse("at 0 tap nobody\nat 0 press nobody\nat 0 release nobody\n", "missing", error);
  ASSERT_TRUE(commands) << error;
  // Recording starts after parsing, so the exact comparison below covers only what playing the
  // script logs.
  testsupport::LogTexts log(LogLevel::Warning);
  Script::Player player(std::move(*commands));
  player.Advance(0);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Script: no active object \"nobody\" to tap",
                                                 "Script: no active object \"nobody\" to press",
                                                 "Script: no active object \"nobody\" to release"}));
  Script::ClearCommands();
}

}  // namespace
