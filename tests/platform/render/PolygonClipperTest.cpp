/*
 * Cuts coloured, textured polygons by a stack of convex masks and checks the corners that come
 * out. Masks are pushed onto a ClipStack, Clip() returns the number of corners left, and Result()
 * gives the corners themselves. The last test uses the stack alone, to ask whether a point lies
 * within all its masks.
 */
#include "platform/render/PolygonClipper.h"

#include <gtest/gtest.h>

#include "RenderTestSupport.h"

namespace {

using namespace render_test;
using render::ClipStack;
using render::PolygonClipper;
using render::RenderVertex;

// A 10 x 10 square at the origin with u along x, v along y and red fading to blue along x.
std::array<RenderVertex, 4> Square() {
  return {RenderVertex{{0, 10}, {0, 1}, {1, 0, 0, 1}}, RenderVertex{{0, 0}, {0, 0}, {1, 0, 0, 1}},
          RenderVertex{{10, 0}, {1, 0}, {0, 0, 1, 1}}, RenderVertex{{10, 10}, {1, 1}, {0, 0, 1, 1}}};
}

TEST(RenderPolygonClipper, NewCornersInterpolateUvAndColour) {
  ClipStack clip;
  const auto right = RectCorners(4, -5, 20, 20);  // keeps x >= 4
  clip.Push(right.data());
  PolygonClipper clipper;
  const auto square = Square();
  const int n = clipper.Clip(square.data(), 4, clip);
  ASSERT_EQ(n, 4);
  // The cut at x = 4 is four tenths of the way along the square, so u is 0.4, red has faded from 1
  // to 0.6 and blue has risen to 0.4. Corners that were already inside are only checked for their
  // side of the cut.
  for (int i = 0; i < n; ++i) {
    const RenderVertex& v = clipper.Result()[i];
    EXPECT_GE(v.position.x, 4.f);
    if (v.position.x == 4.f) {
      EXPECT_FLOAT_EQ(v.uv.x, 0.4f);
      EXPECT_FLOAT_EQ(v.uv.y, v.position.y / 10.f);
      EXPECT_FLOAT_EQ(v.color.r, 0.6f);
      EXPECT_FLOAT_EQ(v.color.b, 0.4f);
    }
  }
}

TEST(RenderPolygonClipper, WindingOfMaskOrPolygonDoesNotMatter) {
  // Half the mask's diagonal is 4.24, less than the 5 from the centre to the square's sides, so it
  // fits inside at any angle.
  const auto mask = RotatedCorners({5, 5}, 6, 6, 30);
  std::array<Vector2, 4> reversed{mask[3], mask[2], mask[1], mask[0]};
  auto square = Square();
  auto backwards = square;
  std::reverse(backwards.begin(), backwards.end());
  PolygonClipper clipper;
  auto area = [&](const std::array<RenderVertex, 4>& polygon, const std::array<Vector2, 4>& m) {
    ClipStack clip;
    clip.Push(m.data());
    const int n = clipper.Clip(polygon.data(), 4, clip);
    float twice = 0;
    for (int i = 0; i < n; ++i) {
      const Vector2 a = clipper.Result()[i].position, b = clipper.Result()[(i + 1) % n].position;
      // The shoelace formula: the sum is twice the area, with a sign that depends on the winding,
      // hence the absolute value at the end.
      twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice / 2);
  };
  EXPECT_NEAR(area(square, mask), 36.f, 1e-3f);  // the mask lies wholly inside the square
  EXPECT_NEAR(area(square, reversed), 36.f, 1e-3f);
  EXPECT_NEAR(area(backwards, mask), 36.f, 1e-3f);
}

TEST(RenderPolygonClipper, PolygonInsideEveryMaskComesBackUnchanged) {
  ClipStack clip;
  const auto big = RectCorners(-5, -5, 30, 30);
  // Its sides are 20 from the centre and the square's corners only 7.07, so it cuts nothing
  // although it is rotated.
  const auto bigger = RotatedCorners({5, 5}, 40, 40, 20);
  clip.Push(big.data());
  clip.Push(bigger.data());
  const auto square = Square();
  PolygonClipper clipper;
  ASSERT_EQ(clipper.Clip(square.data(), 4, clip), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(clipper.Result()[i].position, square[i].position);
}

TEST(RenderPolygonClipper, StackPointsAndPops) {
  ClipStack clip;
  const auto left = RectCorners(0, 0, 5, 10);
  const auto top = RectCorners(0, 0, 10, 5);
  clip.Push(left.data());
  clip.Push(top.data());
  EXPECT_EQ(clip.Depth(), 2u);
  EXPECT_TRUE(clip.Contains({2, 2}));
  // Inside the first mask (x up to 5) but below the second (y up to 5): a point has to be in both.
  EXPECT_FALSE(clip.Contains({2, 7}));
  clip.Pop();
  EXPECT_TRUE(clip.Contains({2, 7}));
  clip.Pop();
  clip.Pop();  // one too many: ignored
  EXPECT_TRUE(clip.Empty());
  // With no mask left there is no limit, so even a far point counts as inside.
  EXPECT_TRUE(clip.Contains({100, 100}));
}

}  // namespace
