// The camera's command-line values, alone and through the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera/CameraOptions.h"
#include "platform/run/Options.h"

namespace {

// `frontFacing` holds one entry per test camera in the order given, true for front. It is not read
// for refused texts.
struct DeviceChoiceCase {
  std::string text;
  bool valid;
  std::vector<bool> frontFacing;
};

class DeviceChoiceTest : public ::testing::TestWithParam<DeviceChoiceCase> {};

// A refused text must also empty the list, so that facings from an earlier use cannot pass for the
// result. The error has to name the flag, since that is what the user typed.
TEST_P(DeviceChoiceTest, ReadsTheFacingsOrRefuses) {
  const DeviceChoiceCase& c = GetParam();
  std::vector<bool> facings = {true, true, true};  // left over from an earlier use
  std::string error;
  EXPECT_EQ(camera::ParseDeviceChoice(c.text, facings, error), c.valid);
  if (c.valid) {
    EXPECT_EQ(facings, c.frontFacing);
    EXPECT_TRUE(error.empty());
  } else {
    EXPECT_TRUE(facings.empty());
    EXPECT_NE(error.find("--camera"), std::string::npos) << error;
  }
}

// Plain "test" means two cameras, back then front. "none" is valid and gives an empty list, the
// same list a refusal leaves, so only the return value tells them apart. An empty item is refused
// wherever it stands, at the start, in the middle or at the end, and the words are case-sensitive:
// "Back" fails.
INSTANTIATE_TEST_SUITE_P(Cases, DeviceChoiceTest,
                         ::testing::Values(DeviceChoiceCase{"test", true, {false, true}},
                                           DeviceChoiceCase{"test:back,back,front", true, {false, false, true}},
                                           DeviceChoiceCase{"test:front", true, {true}},
                                           DeviceChoiceCase{"none", true, {}},
                                           DeviceChoiceCase{"test:", false, {}},
                                           DeviceChoiceCase{"test:back,", false, {}},
                                           DeviceChoiceCase{"test:,back", false, {}},
                                           DeviceChoiceCase{"test:back,,front", false, {}},
                                           DeviceChoiceCase{"test:side", false, {}},
                                           DeviceChoiceCase{"test:Back", false, {}},
                                           DeviceChoiceCase{"tests", false, {}},
                                           DeviceChoiceCase{"", false, {}}));

// `degrees` counts only when `valid` is true; the refused cases just fill it with 0.
struct RotationCase {
  std::string text;
  bool valid;
  int degrees;
};

class RotationTest : public ::testing::TestWithParam<RotationCase> {};

TEST_P(RotationTest, TakesQuarterTurnsOnly) {
  const RotationCase& c = GetParam();
  // 7 is no quarter turn, so it can only still be there if the parser left the value alone. Zero
  // would not do, because it is also a valid result.
  int degrees = 7;
  std::string error;
  EXPECT_EQ(camera::ParseRotation(c.text, degrees, error), c.valid);
  // Unlike the device list, which a refusal empties, the rotation keeps its earlier value when the
  // text is refused.
  EXPECT_EQ(degrees, c.valid ? c.degrees : 7);
  EXPECT_EQ(error.empty(), c.valid);
}

// Only the four exact texts pass. 360 is not folded to 0 nor -90 to 270, and a number with text
// after it, as in "90deg", is refused whole rather than read as 90.
INSTANTIATE_TEST_SUITE_P(Cases, RotationTest,
                         ::testing::Values(RotationCase{"0", true, 0}, RotationCase{"90", true, 90},
                                           RotationCase{"180", true, 180}, RotationCase{"270", true, 270},
                                           RotationCase{"45", false, 0}, RotationCase{"360", false, 0},
                                           RotationCase{"-90", false, 0}, RotationCase{"90deg", false, 0},
                                           RotationCase{"", false, 0}));

TEST(CameraPermissionOption, ReadsTheThreeAnswers) {
  using camera::permission::Answer;
  const std::pair<const char*, Answer> cases[] = {{"grant", Answer::Grant}, {"deny", Answer::Deny}, {"auto", Answer::Auto}};
  for (const auto& [text, expected] : cases) {
    Answer answer = Answer::Auto;
    std::string error;
    EXPECT_TRUE(camera::ParsePermission(text, answer, error)) << text;
    EXPECT_EQ(answer, expected) << text;
  }
  // Starts from Grant, which is not the Auto used above, to show that a refused word neither
  // changes the answer nor resets it to automatic.
  Answer answer = Answer::Grant;
  std::string error;
  EXPECT_FALSE(camera::ParsePermission("yes", answer, error));
  EXPECT_EQ(answer, Answer::Grant);
  EXPECT_NE(error.find("--camera-permission"), std::string::npos);
}

TEST(CameraCommandLine, FillsTheOptions) {
  // The first entry is the program's name and the other six are three flags, each with its value
  // as a separate argument, which makes the count of 7 passed below.
  const char* argv[] = {"glassful", "--camera", "test:back,front,back", "--camera-rotation", "90",
                        "--camera-permission", "deny"};
  Options o;
  std::string error;
  ASSERT_TRUE(CommandLine::Parse(7, argv, o, error)) << error;
  // The camera's values live in their own part of the shared Options. This is an ASSERT because
  // the next line dereferences the optional.
  ASSERT_TRUE(o.Part<camera::RunOptions>().test.has_value());
  EXPECT_EQ(*o.Part<camera::RunOptions>().test, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(o.Part<camera::RunOptions>().rotation, 90);
  // The permission is kept as the typed word, not as an Answer.
  EXPECT_EQ(o.Part<camera::RunOptions>().permission, "deny");
}

TEST(CameraCommandLine, DefaultsToTheSystemCamerasAndAutomaticAnswers) {
  const char* argv[] = {"glassful"};
  Options o;
  std::string error;
  ASSERT_TRUE(CommandLine::Parse(1, argv, o, error));
  // An unset optional means the system's cameras. That differs from an optional holding an empty
  // list, which would be a choice of no test cameras.
  EXPECT_FALSE(o.Part<camera::RunOptions>().test.has_value());
  EXPECT_EQ(o.Part<camera::RunOptions>().rotation, 0);
  EXPECT_EQ(o.Part<camera::RunOptions>().permission, "auto");
}

// The first three cases give a flag a value it does not take; the last gives --camera no value at
// all. Each error must contain argv[1], the flag at fault, so that the user can tell which one to
// correct.
TEST(CameraCommandLine, RefusesBadValuesAndSaysWhy) {
  const std::vector<std::vector<const char*>> cases = {{"glassful", "--camera", "webcam"},
                                                       {"glassful", "--camera-rotation", "30"},
                                                       {"glassful", "--camera-permission", "maybe"},
                                                       {"glassful", "--camera"}};
  for (const auto& argv : cases) {
    Options o;
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), o, error)) << argv[1];
    EXPECT_NE(error.find(argv[1]), std::string::npos) << error;
  }
}

TEST(CameraCommandLine, HelpListsTheFlags) {
  const std::string help = CommandLine::HelpText();
  // The space after "--camera" matters: without it the search would already succeed on
  // "--camera-rotation" and would not show that the flag has an entry of its own.
  for (const char* flag : {"--camera ", "--camera-rotation", "--camera-permission"}) {
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
  }
}

}  // namespace
