// Sprites: natural size, borders, and the CPU alpha that shaped buttons read.
#include <gtest/gtest.h>

#include "platform/ui/Sprite.h"

#include <filesystem>

#include "platform/engine/Assets.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "support/TempDir.h"

TEST(SpriteTest, LoadsByNameWithSizeAndBorders) {
  SpriteRef panel = Sprite::Load("panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->size(), (Vector2{128, 128}));
  EXPECT_EQ(panel->border(), (Vector4{32, 32, 32, 32}));
  EXPECT_EQ(panel->textureRect(), (Rect{0, 0, 128, 128}));
  EXPECT_EQ(Sprite::Load("panel"), panel);  // cached
  // A name that climbs out of the sprite folder gives an empty reference, just as a name without a
  // file does.
  EXPECT_FALSE(Sprite::Load("../panel"));
  EXPECT_FALSE(Sprite::Load("no_such_sprite"));
}

TEST(SpriteTest, KeptPixelsGiveTheAlphaOfTheFile) {
  Sprite::ClearCache();  // another test may already have kept this sprite's pixels
  SpriteRef circle = Sprite::Load("circle_button");  // a round button in a 160 × 160 square
  ASSERT_TRUE(circle);
  float alpha = -1;
  EXPECT_FALSE(circle->ReadTexelAlpha(80, 80, alpha));  // nothing kept yet
  std::string error;
  ASSERT_TRUE(circle->KeepPixels(error)) << error;
  EXPECT_EQ(circle->pixelCount().width, 160);
  ASSERT_TRUE(circle->ReadTexelAlpha(80, 80, alpha));
  EXPECT_GT(alpha, 0.9f);
  ASSERT_TRUE(circle->ReadTexelAlpha(2, 2, alpha));
  EXPECT_EQ(alpha, 0.f);  // the corner outside the circle
  // A texel outside the picture still returns true, with alpha 0. The false result above came from
  // having no pixels kept, so callers can tell "transparent" from "unknown".
  ASSERT_TRUE(circle->ReadTexelAlpha(-1, 80, alpha));
  EXPECT_EQ(alpha, 0.f);  // outside the picture
  // ReadAlpha takes fractions of the sprite: half of 160 is texel 80, the centre read above.
  ASSERT_TRUE(circle->ReadAlpha(0.5f, 0.5f, alpha));
  EXPECT_GT(alpha, 0.9f);
}

// The pixel array starts with the top row while y counts from the bottom, so reading has to flip
// the rows. The four alphas all differ, so a swapped row or column shows up.
TEST(SpriteTest, TexelsCountFromTheBottomLeft) {
  Sprite sprite("code", "", {2, 2}, {});
  const std::uint8_t rgba[] = {0, 0, 0, 10, 0, 0, 0, 20,     // top row
                               0, 0, 0, 30, 0, 0, 0, 255};   // bottom row
  sprite.KeepPixelsFrom(2, 2, rgba);
  float a = 0;
  // Texel (0, 0) lies in the array's second row: its alpha is byte (1 * 2 + 0) * 4 + 3 = 11, which
  // holds 30.
  ASSERT_TRUE(sprite.ReadTexelAlpha(0, 0, a));
  EXPECT_FLOAT_EQ(a, 30 / 255.f);
  ASSERT_TRUE(sprite.ReadTexelAlpha(1, 0, a));
  EXPECT_FLOAT_EQ(a, 1.f);
  ASSERT_TRUE(sprite.ReadTexelAlpha(0, 1, a));
  EXPECT_FLOAT_EQ(a, 10 / 255.f);
  // 0.9 of 2 texels is 1.8, which falls in texel 1 on both axes.
  ASSERT_TRUE(sprite.ReadAlpha(0.9f, 0.9f, a));  // u right, v up: the top-right texel
  EXPECT_FLOAT_EQ(a, 20 / 255.f);
}

TEST(SpriteTest, PixelsThatCannotBeReadSayWhy) {
  std::string error;
  Sprite noFile("generated", "", {8, 8}, {});
  EXPECT_FALSE(noFile.KeepPixels(error));
  EXPECT_NE(error.find("generated"), std::string::npos);
  // Emptied so that the next search cannot match text left by the first failure.
  error.clear();
  Sprite gone("gone", "/nonexistent/gone.png", {8, 8}, {});
  EXPECT_FALSE(gone.KeepPixels(error));
  EXPECT_NE(error.find("/nonexistent/gone.png"), std::string::npos);
  EXPECT_FALSE(gone.pixelsKept());
}

// A damaged nine-slice table costs the borders, never the game, and says which file and entry.
TEST(SpriteTest, DamagedBorderTableIsReportedAndReadAsNoBorders) {
  struct Case {
    const char* name;
    const char* table;
    const char* message;
  };
  // The two large numbers fail at different stages. 1e300 is a valid double but beyond a float's
  // range, so only the panel entry is blamed; 1e999 is beyond a double, so the parser rejects the
  // whole file and the path is the root.
  const Case cases[] = {
      {"Truncated", R"({"panel": [32, 32)", "borders.json: /: expected valid JSON"},
      {"NotANumber", R"({"panel": [32, "wide", 32, 32]})", "borders.json: /panel: expected an array of 4 numbers"},
      {"BeyondFloat", R"({"panel": [32, 1e300, 32, 32]})", "borders.json: /panel: expected an array of 4 numbers"},
      {"BeyondDouble", R"({"panel": [32, 1e999, 32, 32]})", "borders.json: /: expected valid JSON"},
  };
  // The asset root is shared by the whole test program, so it is put back after the loop.
  const std::filesystem::path saved = Assets::Root();
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    dir.Write("sprites/panel.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128"></svg>)");
    dir.Write("sprites/borders.json", c.table);
    Assets::SetRoot(dir.path());
    // Needed after each change of root: a cached "panel" would be returned without the new table
    // being read.
    Sprite::ClearCache();
    // A new recorder for each case, so the count of exactly one line covers this load alone.
    prefs_test::LogRecorder log;
    SpriteRef panel = Sprite::Load("panel");
    ASSERT_TRUE(panel) << c.name;
    EXPECT_EQ(panel->border(), (Vector4{})) << c.name;
    ASSERT_EQ(log.lines.size(), 1u) << c.name;
    EXPECT_NE(log.lines[0].text.find(c.message), std::string::npos) << c.name << ": " << log.lines[0].text;
  }
  Assets::SetRoot(saved);
  // Drops the sprite loaded from the temporary folder, so later tests read the real one again.
  Sprite::ClearCache();
}
