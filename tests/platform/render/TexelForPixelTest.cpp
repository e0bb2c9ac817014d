/*
 * Checks which corner lists count as drawing a 100 x 50 picture one texel to one screen pixel. In
 * the accepted cases, position minus uv times picture size gives the same whole-pixel offset at
 * each corner, give or take a hair.
 */
#include "platform/render/TexelForPixel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using render::RenderVertex;

// A quad of a 100 x 50 picture: corners bottom-left, top-left, top-right, bottom-right.
std::array<RenderVertex, 4> Quad(Vector2 bl, Vector2 tl, Vector2 tr, Vector2 br) {
  const Color white{1, 1, 1, 1};
  // The uvs are tied to the argument order, so a case mirrors or flips the picture just by passing
  // its corners swapped.
  return {RenderVertex{bl, {0, 1}, white}, RenderVertex{tl, {0, 0}, white}, RenderVertex{tr, {1, 0}, white},
          RenderVertex{br, {1, 1}, white}};
}

struct Case {
  std::string what;
  std::array<RenderVertex, 4> quad;
  bool texelForPixel;
};

TEST(TexelForPixelTest, OnlyAnUprightPictureOfItsOwnSizeOnTheTexelGridIs) {
  const Case cases[] = {
      {"its own size at whole pixels", Quad({10, 60}, {10, 10}, {110, 10}, {110, 60}), true},
      {"far down a tall screen", Quad({3, 1900}, {3, 1850}, {103, 1850}, {103, 1900}), true},
      {"half a pixel off", Quad({10.5f, 60}, {10.5f, 10}, {110.5f, 10}, {110.5f, 60}), false},
      {"a hair off, as float transforms leave it", Quad({10.0002f, 60}, {10.0002f, 10}, {110.0002f, 10}, {110.0002f, 60}),
       true},
      {"stretched by a pixel", Quad({10, 60}, {10, 10}, {111, 10}, {111, 60}), false},
      {"mirrored", Quad({110, 60}, {110, 10}, {10, 10}, {10, 60}), false},
      {"upside down", Quad({110, 10}, {110, 60}, {10, 60}, {10, 10}), false},
      {"slanted", Quad({10, 60}, {12, 10}, {112, 10}, {110, 60}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(render::TexelForPixel(c.quad.data(), 4, {100, 50}), c.texelForPixel) << c.what;
  }
}

TEST(TexelForPixelTest, APartOfThePictureCutByAMaskKeepsItsMapping) {
  // A triangle cut from the quad at whole pixels: its corners still map texel for pixel.
  const Color white{1, 1, 1, 1};
  // 0.1 * 100 = 10 and 0.6 * 50 = 30, so (20, 40) lies (10, 10) from its texel, as do the other
  // two corners.
  const RenderVertex cut[3] = {{{20, 40}, {0.1f, 0.6f}, white}, {{60, 10}, {0.5f, 0}, white}, {{90, 55}, {0.8f, 0.9f}, white}};
  EXPECT_TRUE(render::TexelForPixel(cut, 3, {100, 50}));
  // Only the last u differs: 0.81 * 100 = 81 leaves 9 across instead of 10, so no single offset
  // fits.
  const RenderVertex off[3] = {{{20, 40}, {0.1f, 0.6f}, white}, {{60, 10}, {0.5f, 0}, white}, {{90, 55}, {0.81f, 0.9f}, white}};
  EXPECT_FALSE(render::TexelForPixel(off, 3, {100, 50}));
}

}  // namespace
