// An interrupt or terminate signal asks the game to quit, as the player's own quit does.
#include "platform/engine/Application.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

class QuitSignalTest : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    Application::ResetQuit();
  }
};

TEST_P(QuitSignalTest, TheSignalAsksToQuitUntilTheNextRunResetsIt) {
  Application::ResetQuit();
  Application::QuitOnSignals();
  EXPECT_FALSE(Application::QuitRequested());
  std::raise(GetParam());
  EXPECT_TRUE(Application::QuitRequested());
  Application::ResetQuit();
  EXPECT_FALSE(Application::QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest, ::testing::Values(SIGINT, SIGTERM));

}  // namespace
