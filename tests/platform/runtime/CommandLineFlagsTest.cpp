// The flags that say where the game comes from: its assets folder and its version.
#include <gmock/gmock.h>

#include <vector>

#include "platform/run/Options.h"

namespace {

using ::testing::HasSubstr;

// Puts a program name in slot 0, where a real argv has it, so each test lists only its flags and
// an empty list still gives an argc of 1.
bool Parse(std::vector<const char*> args, Options& out, std::string& error) {
  args.insert(args.begin(), "glassful");
  return CommandLine::Parse(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(CommandLineFlagsTest, AssetsNamesAFolderAndVersionAsksForTheVersion) {
  Options o;
  std::string error;
  // The folder holds a space on purpose: it is one argv element and must come back whole.
  ASSERT_TRUE(Parse({"--assets", "/opt/glassful data", "--version"}, o, error)) << error;
  EXPECT_EQ(o.assets, "/opt/glassful data");
  EXPECT_TRUE(o.version);

  Options plain;
  ASSERT_TRUE(Parse({}, plain, error));
  EXPECT_TRUE(plain.assets.empty());
  EXPECT_FALSE(plain.version);
}

TEST(CommandLineFlagsTest, AssetsWithoutAFolderIsRefused) {
  Options o;
  std::string error;
  EXPECT_FALSE(Parse({"--assets"}, o, error));
  // Only the flag's name is looked for, so the rest of the message can be reworded freely.
  EXPECT_THAT(error, HasSubstr("--assets"));
}

TEST(CommandLineFlagsTest, HelpListsBoth) {
  EXPECT_THAT(CommandLine::HelpText(), HasSubstr("--assets DIR"));
  EXPECT_THAT(CommandLine::HelpText(), HasSubstr("--version"));
}

}  // namespace
