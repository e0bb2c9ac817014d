// Sprites: natural size, borders, and the CPU alpha that shaped buttons read.
#include <gtest/gtest.h>

#include "platform/ui/Sprite.h"

TEST(SpriteTest, LoadsByNameWithSizeAndBorders) {
  SpriteRef panel = Sprite::Load("panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->size(), (Vector2{128, 128}));
  EXPECT_EQ(panel->border(), (Vector4{32, 32, 32, 32}));
  EXPECT_EQ(panel->textureRect(), (Rect{0, 0, 128, 128}));
  EXPECT_EQ(Sprite::Load("panel"), panel);  // cached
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
  ASSERT_TRUE(circle->ReadTexelAlpha(-1, 80, alpha));
  EXPECT_EQ(alpha, 0.f);  // outside the picture
  ASSERT_TRUE(circle->ReadAlpha(0.5f, 0.5f, alpha));
  EXPECT_GT(alpha, 0.9f);
}

TEST(SpriteTest, TexelsCountFromTheBottomLeft) {
  Sprite sprite("code", "", {2, 2}, {});
  const std::uint8_t rgba[] = {0, 0, 0, 10, 0, 0, 0, 20,     // top row
                               0, 0, 0, 30, 0, 0, 0, 255};   // bottom row
  sprite.KeepPixelsFrom(2, 2, rgba);
  float a = 0;
  ASSERT_TRUE(sprite.ReadTexelAlpha(0, 0, a));
  EXPECT_FLOAT_EQ(a, 30 / 255.f);
  ASSERT_TRUE(sprite.ReadTexelAlpha(1, 0, a));
  EXPECT_FLOAT_EQ(a, 1.f);
  ASSERT_TRUE(sprite.ReadTexelAlpha(0, 1, a));
  EXPECT_FLOAT_EQ(a, 10 / 255.f);
  ASSERT_TRUE(sprite.ReadAlpha(0.9f, 0.9f, a));  // u right, v up: the top-right texel
  EXPECT_FLOAT_EQ(a, 20 / 255.f);
}

TEST(SpriteTest, PixelsThatCannotBeReadSayWhy) {
  std::string error;
  Sprite noFile("generated", "", {8, 8}, {});
  EXPECT_FALSE(noFile.KeepPixels(error));
  EXPECT_NE(error.find("generated"), std::string::npos);
  error.clear();
  Sprite gone("gone", "/nonexistent/gone.png", {8, 8}, {});
  EXPECT_FALSE(gone.KeepPixels(error));
  EXPECT_NE(error.find("/nonexistent/gone.png"), std::string::npos);
  EXPECT_FALSE(gone.pixelsKept());
}
