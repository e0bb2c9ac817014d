// A damaged copy of the game's font falls back to the system's DejaVu Sans, with one warning
// naming the file, instead of leaving every text blank.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Assets.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/render/Font.h"
#include "support/TempDir.h"

TEST(FontFallbackTest, DamagedGameFontFallsBackToTheSystemsOwn) {
  if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) GTEST_SKIP() << "no system DejaVu";
  testsupport::TempDir dir;
  const std::string broken = dir.Write("fonts/DejaVuSans.ttf", "this is no font at all");
  dir.Write("fonts/DejaVuSans-Bold.ttf", "");
  const std::filesystem::path saved = Assets::Root();
  Assets::SetRoot(dir.path());
  {
    prefs_test::LogRecorder log;
    render::FontLibrary fonts;
    render::Font* regular = fonts.Get(32, false);
    ASSERT_NE(regular, nullptr);
    EXPECT_GT(regular->Measure("Glass"), 0);
    ASSERT_NE(fonts.Get(32, true), nullptr);
    EXPECT_NE(fonts.Get(20, false), nullptr);
    ASSERT_EQ(log.Count(LogLevel::Warning), 2) << "one for each damaged face, once";
    EXPECT_NE(log.lines[0].text.find(broken), std::string::npos) << log.lines[0].text;
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
  Assets::SetRoot(saved);
}
