/*
 * Exercises PlayerPrefs, which is reached through static calls, and the folder that
 * DefaultDataDir() picks. Since no test owns the store behind those calls, the fixture closes it
 * before and after each of its tests. The cases cover use without opening, a file closed and
 * reopened, a second open without a close, and a switch to memory. The folder tests set
 * environment variables and compare the resulting path.
 */
#include "support/ScopedEnv.h"
#include "platform/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/prefs/DataDir.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace {

using prefs_test::LogRecorder;
using prefs_test::TempDir;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::Close(); }
  void TearDown() override { PlayerPrefs::Close(); }
  TempDir dir;
};

TEST_F(PlayerPrefsTest, UseBeforeOpenWorksInMemoryWithOneWarning) {
  LogRecorder log;
  EXPECT_EQ(PlayerPrefs::GetInt("coin", 5), 5);
  PlayerPrefs::SetInt("coin", 30);
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 30);
  EXPECT_TRUE(PlayerPrefs::HasKey("coin"));
  // Four calls have reached the unopened store by now, and together they may log one warning, not
  // four.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_FALSE(PlayerPrefs::Store().IsPersistent());
}

TEST_F(PlayerPrefsTest, OpenedFileKeepsValuesAcrossCloseAndReopen) {
  // The "data" folder has not been made here, so opening has to create it along with the file.
  const auto file = dir.path() / "data" / std::string(kPreferenceFileName);
  PlayerPrefs::Open(file);
  PlayerPrefs::SetInt("SoundEnabled", 0);
  PlayerPrefs::SetInt("policy", 1);
  PlayerPrefs::DeleteKey("policy");
  PlayerPrefs::Close();

  LogRecorder log;
  PlayerPrefs::Open(file);
  EXPECT_TRUE(PlayerPrefs::Store().IsPersistent());
  EXPECT_TRUE(PlayerPrefs::HasKey("SoundEnabled"));
  // The default of 1 differs from the stored 0, so a lost value cannot pass for a kept one.
  EXPECT_EQ(PlayerPrefs::GetInt("SoundEnabled", 1), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("policy"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("SoundEnabled"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(PlayerPrefsTest, ReopeningTheSameFileWhileOpenSeesItsValues) {
  const auto file = dir.path() / "prefs.sqlite";
  PlayerPrefs::Open(file);
  PlayerPrefs::SetInt("coin", 77);
  // There is no Close() in between, so this call has to deal with the store that is still open on
  // the same file.
  PlayerPrefs::Open(file);
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 77);
}

TEST_F(PlayerPrefsTest, OpenInMemoryStartsEmpty) {
  PlayerPrefs::Open(dir.path() / "prefs.sqlite");
  PlayerPrefs::SetInt("coin", 77);
  PlayerPrefs::OpenInMemory();
  EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
  EXPECT_FALSE(PlayerPrefs::Store().IsPersistent());
}

using ScopedEnv = testsupport::ScopedEnv;

TEST(DefaultDataDirTest, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/srv/xdg", "/home/ann", "/srv/xdg/glassful"},
      {nullptr, "/home/ann", "/home/ann/.local/share/glassful"},
      {"", "/home/ann", "/home/ann/.local/share/glassful"},
      {"relative/dir", "/home/ann", "/home/ann/.local/share/glassful"},  // relative XDG paths are ignored
  };
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path(c.expected)) << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(DefaultDataDirTest, WithoutHomeUsesTheUserDatabase) {
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", nullptr);
  // The home folder now depends on the machine, so only the shape of the path is checked: absolute
  // and ending in share/glassful.
  const auto dir = DefaultDataDir();
  EXPECT_TRUE(dir.is_absolute()) << dir;
  EXPECT_EQ(dir.filename(), "glassful");
  EXPECT_EQ(dir.parent_path().filename(), "share");
}

}  // namespace
