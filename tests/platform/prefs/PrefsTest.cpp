/*
 * Runs Prefs through its static calls: first without opening anything, then on a file that is
 * closed and reopened, reopened while open, or left for a memory store. The store behind those
 * calls outlives a single test, so the fixture closes it on both sides. Two further tests check
 * how DefaultDataDir() chooses its path from the environment.
 */
#include "support/ScopedEnv.h"
#include "platform/prefs/Prefs.h"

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

class PrefsTest : public ::testing::Test {
 protected:
  // Without this, a store left open earlier in the process would hide the unopened state that the
  // first test needs.
  void SetUp() override { Prefs::Close(); }
  void TearDown() override { Prefs::Close(); }
  TempDir dir;
};

TEST_F(PrefsTest, UseBeforeOpenWorksInMemoryWithOneWarning) {
  LogRecorder log;
  EXPECT_EQ(Prefs::GetInt("coin", 5), 5);
  Prefs::SetInt("coin", 30);
  EXPECT_EQ(Prefs::GetInt("coin"), 30);
  EXPECT_TRUE(Prefs::HasKey("coin"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_FALSE(Prefs::Store().IsPersistent());
}

TEST_F(PrefsTest, OpenedFileKeepsValuesAcrossCloseAndReopen) {
  const auto file = dir.path() / "data" / std::string(kPreferenceFileName);
  Prefs::Open(file);
  Prefs::SetInt("SoundEnabled", 0);
  Prefs::SetInt("policy", 1);
  Prefs::DeleteKey("policy");
  Prefs::Close();

  // Recording starts after the first session, so the count at the end covers only the reopening
  // and what follows it.
  LogRecorder log;
  Prefs::Open(file);
  EXPECT_TRUE(Prefs::Store().IsPersistent());
  EXPECT_TRUE(Prefs::HasKey("SoundEnabled"));
  EXPECT_EQ(Prefs::GetInt("SoundEnabled", 1), 0);
  EXPECT_FALSE(Prefs::HasKey("policy"));
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("SoundEnabled"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(PrefsTest, ReopeningTheSameFileWhileOpenSeesItsValues) {
  const auto file = dir.path() / "prefs.sqlite";
  Prefs::Open(file);
  Prefs::SetInt("coin", 77);
  Prefs::Open(file);
  EXPECT_EQ(Prefs::GetInt("coin"), 77);
}

TEST_F(PrefsTest, OpenInMemoryStartsEmpty) {
  Prefs::Open(dir.path() / "prefs.sqlite");
  Prefs::SetInt("coin", 77);
  Prefs::OpenInMemory();
  // The 77 went into the file's store, and the memory store must not take it over.
  EXPECT_FALSE(Prefs::HasKey("coin"));
  EXPECT_FALSE(Prefs::Store().IsPersistent());
}

using ScopedEnv = testsupport::ScopedEnv;

TEST(DefaultDataDirTest, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // A null pointer stands for an unset variable. An empty XDG_DATA_HOME gives the same result as
  // an unset one: the path is built from HOME plus .local/share.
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
  // With both variables unset the path has to come from another source, so no fixed home folder
  // can be expected here.
  const auto dir = DefaultDataDir();
  EXPECT_TRUE(dir.is_absolute()) << dir;
  EXPECT_EQ(dir.filename(), "glassful");
  EXPECT_EQ(dir.parent_path().filename(), "share");
}

}  // namespace
