/*
 * Checks that an EmptyComposeTable points XCOMPOSEFILE at /dev/null while it lives, but only if
 * the variable was unset, and that the environment is as before once it is gone. The environment
 * belongs to the whole process, so the fixture saves the real value, sets the case's value and
 * puts the real one back afterwards.
 */
#include "platform/runtime/WindowChrome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// An empty optional means unset, which differs from set to an empty string; the EmptyValueKept
// case depends on that.
std::optional<std::string> Compose() {
  const char* value = std::getenv("XCOMPOSEFILE");
  return value ? std::optional<std::string>(value) : std::nullopt;
}

struct ComposeCase {
  const char* name;
  std::optional<std::string> player;  // XCOMPOSEFILE as the player left it
  std::optional<std::string> during;  // what the video start sees
};

class WindowChromeCompose : public ::testing::TestWithParam<ComposeCase> {
 protected:
  void SetUp() override {
    // Saved before Put overwrites it, or TearDown would restore the case's value.
    saved_ = Compose();
    Put(GetParam().player);
  }
  void TearDown() override { Put(saved_); }
  static void Put(const std::optional<std::string>& value) {
    if (value) {
      setenv("XCOMPOSEFILE", value->c_str(), 1);
    } else {
      unsetenv("XCOMPOSEFILE");
    }
  }

 private:
  std::optional<std::string> saved_;
};

TEST_P(WindowChromeCompose, VideoStartSeesAnEmptyTableAndTheEnvironmentComesBack) {
  {
    // The inner block ends this object's life before the last check reads the variable again.
    const WindowChrome::EmptyComposeTable scope;
    EXPECT_EQ(Compose(), GetParam().during);
  }
  EXPECT_EQ(Compose(), GetParam().player);
}

INSTANTIATE_TEST_SUITE_P(
    Player, WindowChromeCompose,
    ::testing::Values(ComposeCase{"NoneNamed", std::nullopt, "/dev/null"},
                      ComposeCase{"OwnTableKept", "/home/player/.XCompose", "/home/player/.XCompose"},
                      ComposeCase{"EmptyValueKept", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
