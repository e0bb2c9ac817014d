#include "platform/render/Shapes.h"

#include <gtest/gtest.h>

#include <limits>

#include "RenderTestSupport.h"

namespace {

using namespace render_test;
using render::ClipStack;
using render::FillMethod;
using render::FillSpec;
using render::PixelBuffer;
using render::UvRect;

constexpr Color kClearColour{0, 0, 0, 1};

// A 12 x 12 nine-slice picture with 4-texel borders: each corner its own colour, the edges
// grey, the centre white.
std::vector<uint8_t> SlicePicture() {
  return MakePixels(12, 12, [](int x, int y) {
    const int col = x < 4 ? 0 : (x < 8 ? 1 : 2), row = y < 4 ? 0 : (y < 8 ? 1 : 2);
    if (row == 0 && col == 0) return kRed;
    if (row == 0 && col == 2) return kGreen;
    if (row == 2 && col == 0) return kBlue;
    if (row == 2 && col == 2) return kYellow;
    if (row == 1 && col == 1) return kWhite;
    return kGrey;
  });
}

class RenderShapes : public ::testing::Test {
 protected:
  void SetUp() override {
    device = Headless(160, 120);
    const auto pixels = SlicePicture();
    slice = render::Texture::FromPixels(*device, 12, 12, pixels.data());
    ASSERT_TRUE(slice);
    device->BeginFrame(kClearColour);
  }
  std::unique_ptr<render::Device> device;
  std::unique_ptr<render::Texture> slice;
};

TEST_F(RenderShapes, NineSliceKeepsCornersAtBorderSize) {
  struct Case {
    float scale;
    int border;  // on screen, in pixels
  };
  for (const Case c : {Case{1, 4}, Case{2, 8}}) {
    SCOPED_TRACE("scale " + std::to_string(c.scale));
    device->BeginFrame(kClearColour);
    const auto quad = RectCorners(10, 10, 100, 60);  // columns 10..109, rows 10..69
    render::DrawSliced(*device, slice.get(), quad.data(), {4, 4, 4, 4}, c.scale, {1, 1, 1, 1});
    const PixelBuffer shot = device->ReadPixels();
    const int b = c.border;
    // Every pixel of each corner keeps its colour, and the next pixel inwards is an edge.
    for (int i = 0; i < b; ++i) {
      for (int j = 0; j < b; ++j) {
        ASSERT_EQ(PixelAt(shot, 10 + i, 10 + j), kRed) << i << "," << j;
        ASSERT_EQ(PixelAt(shot, 109 - i, 10 + j), kGreen) << i << "," << j;
        ASSERT_EQ(PixelAt(shot, 10 + i, 69 - j), kBlue) << i << "," << j;
        ASSERT_EQ(PixelAt(shot, 109 - i, 69 - j), kYellow) << i << "," << j;
      }
    }
    EXPECT_EQ(PixelAt(shot, 10 + b + 2, 11), kGrey);  // top edge
    EXPECT_EQ(PixelAt(shot, 11, 10 + b + 2), kGrey);  // left edge
    EXPECT_EQ(PixelAt(shot, 60, 40), kWhite);         // centre
    EXPECT_EQ(PixelAt(shot, 9, 40), kBlack);
    EXPECT_EQ(PixelAt(shot, 110, 40), kBlack);
    EXPECT_EQ(device->Stats().polygons, 9);
  }
}

TEST_F(RenderShapes, NineSliceSmallerThanItsBordersShrinksThemInProportion) {
  // 6 x 40 pixels with 4 + 4 texel borders across: each side gets 3 pixels, no centre column.
  // (The squeezed corners are filtered, so their colours are compared, not matched.)
  const auto quad = RectCorners(20, 20, 6, 40);
  render::DrawSliced(*device, slice.get(), quad.data(), {4, 4, 4, 4}, 1, {1, 1, 1, 1});
  const PixelBuffer shot = device->ReadPixels();
  for (int x = 20; x < 26; ++x) {
    const Rgba c = PixelAt(shot, x, 20);
    const bool redSide = x < 23;
    EXPECT_EQ(redSide ? c[0] > c[1] : c[1] > c[0], true) << "column " << x << " " << Describe(c);
  }
  EXPECT_EQ(PixelAt(shot, 26, 20), kBlack);
  EXPECT_EQ(device->Stats().polygons, 6);  // the middle column has no width
}

// Border values a hand-edited table may hold (huge, negative, not numbers, or scaled past any
// size) draw as the borders held to the picture and the quad would: nothing overflows.
TEST_F(RenderShapes, NineSliceBordersPastWhatTheDrawingHoldsAreHeldToIt) {
  const float huge = 1e30f, nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    Vector4 border, held;
    float scale, heldScale;
  };
  const Case cases[] = {
      {"huge and negative", {huge, -5, huge, -5}, {12, 0, 12, 0}, 1, 1},
      {"not numbers", {nan, 4, nan, 4}, {0, 4, 0, 4}, 1, 1},
      {"infinite", {4, std::numeric_limits<float>::infinity(), 4, 4}, {4, 12, 4, 4}, 1, 1},
      {"scaled past the quad", {4, 4, 4, 4}, {4, 4, 4, 4}, huge, 100},  // both held to the quad
  };
  const auto quad = RectCorners(10, 10, 100, 60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    device->BeginFrame(kClearColour);
    render::DrawSliced(*device, slice.get(), quad.data(), c.held, c.heldScale, {1, 1, 1, 1});
    const PixelBuffer expected = device->ReadPixels();
    device->BeginFrame(kClearColour);
    render::DrawSliced(*device, slice.get(), quad.data(), c.border, c.scale, {1, 1, 1, 1});
    const PixelBuffer shot = device->ReadPixels();
    EXPECT_TRUE(shot.rgba == expected.rgba);
    EXPECT_NE(PixelAt(shot, 11, 11), kBlack) << "something is drawn";
  }
}

TEST_F(RenderShapes, NineSliceWithoutCentreLeavesTheMiddleOpen) {
  const auto quad = RectCorners(10, 10, 100, 60);
  render::DrawSliced(*device, slice.get(), quad.data(), {4, 4, 4, 4}, 1, {1, 1, 1, 1}, ClipStack::None(), false);
  const PixelBuffer shot = device->ReadPixels();
  EXPECT_EQ(PixelAt(shot, 60, 40), kBlack);
  EXPECT_EQ(PixelAt(shot, 11, 11), kRed);
}

TEST_F(RenderShapes, NineSliceIsCutByTheClip) {
  ClipStack clip;
  const auto leftHalf = RectCorners(0, 0, 60, 120);
  clip.Push(leftHalf.data());
  const auto quad = RectCorners(10, 10, 100, 60);
  render::DrawSliced(*device, slice.get(), quad.data(), {4, 4, 4, 4}, 1, {1, 1, 1, 1}, clip);
  const PixelBuffer shot = device->ReadPixels();
  EXPECT_EQ(PixelAt(shot, 11, 11), kRed);
  EXPECT_EQ(PixelAt(shot, 108, 11), kBlack);  // the green corner is cut away
  EXPECT_EQ(PixelAt(shot, 59, 40), kWhite);
  EXPECT_EQ(PixelAt(shot, 60, 40), kBlack);
}

// The drawn columns (or rows) of a filled 100 x 50 quad at (20, 20).
struct FillCase {
  const char* name;
  FillSpec fill;
  int firstColumn, lastColumn, firstRow, lastRow;  // inclusive
};

TEST_F(RenderShapes, LinearFillsCoverTheirShareFromTheOrigin) {
  const FillCase cases[] = {
      {"horizontal from left 0.6", {FillMethod::Horizontal, 0.6f, 0}, 20, 79, 20, 69},
      {"horizontal from right 0.25", {FillMethod::Horizontal, 0.25f, 1}, 95, 119, 20, 69},
      {"vertical from bottom 0.5", {FillMethod::Vertical, 0.5f, 0}, 20, 119, 45, 69},
      {"vertical from top 0.2", {FillMethod::Vertical, 0.2f, 1}, 20, 119, 20, 29},
  };
  const auto quad = RectCorners(20, 20, 100, 50);
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    device->BeginFrame(kClearColour);
    render::DrawFilled(*device, nullptr, quad.data(), UvRect::Full(), {1, 1, 1, 1}, c.fill);
    const PixelBuffer shot = device->ReadPixels();
    const int expected = (c.lastColumn - c.firstColumn + 1) * (c.lastRow - c.firstRow + 1);
    EXPECT_EQ(CountDrawn(shot, kBlack), expected);
    EXPECT_EQ(PixelAt(shot, c.firstColumn, c.firstRow), kWhite);
    EXPECT_EQ(PixelAt(shot, c.lastColumn, c.lastRow), kWhite);
  }
}

TEST_F(RenderShapes, HorizontalFillShowsTheMatchingPartOfThePicture) {
  // 60% of the slice picture from the left: the green right-hand corner must not show, the
  // picture must not be squeezed (its centre white sits where it would in the full quad).
  const auto quad = RectCorners(0, 0, 120, 120);
  render::DrawFilled(*device, slice.get(), quad.data(), UvRect::Full(), {1, 1, 1, 1},
                     {FillMethod::Horizontal, 0.6f, 0});
  const PixelBuffer shot = device->ReadPixels();
  EXPECT_EQ(PixelAt(shot, 5, 5), kRed);
  EXPECT_EQ(PixelAt(shot, 60, 60), kWhite);
  EXPECT_EQ(PixelAt(shot, 71, 5), kGrey);
  EXPECT_EQ(PixelAt(shot, 73, 5), kBlack);
}

TEST_F(RenderShapes, RadialFillSweepsFromItsOrigin) {
  const auto quad = RectCorners(20, 20, 80, 80);  // centre (60, 60)
  struct Case {
    const char* name;
    FillSpec fill;
    Vector2 drawn, empty;
    int area;
  };
  const Case cases[] = {
      // From the top going clockwise a quarter covers the top-right quarter of the square.
      {"top clockwise 0.25", {FillMethod::Radial360, 0.25f, 2, true}, {80, 40}, {40, 40}, 1600},
      {"top counter-clockwise 0.25", {FillMethod::Radial360, 0.25f, 2, false}, {40, 40}, {80, 40}, 1600},
      {"bottom clockwise 0.5", {FillMethod::Radial360, 0.5f, 0, true}, {30, 60}, {90, 60}, 3200},
      {"left clockwise 0.875", {FillMethod::Radial360, 0.875f, 3, true}, {90, 90}, {30, 75}, 5600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    device->BeginFrame(kClearColour);
    render::DrawFilled(*device, nullptr, quad.data(), UvRect::Full(), {1, 1, 1, 1}, c.fill);
    const PixelBuffer shot = device->ReadPixels();
    EXPECT_EQ(PixelAt(shot, static_cast<int>(c.drawn.x), static_cast<int>(c.drawn.y)), kWhite);
    EXPECT_EQ(PixelAt(shot, static_cast<int>(c.empty.x), static_cast<int>(c.empty.y)), kBlack);
    EXPECT_NEAR(CountDrawn(shot, kBlack), c.area, 80);
  }
}

TEST_F(RenderShapes, FillAmountAtTheEnds) {
  const auto quad = RectCorners(20, 20, 100, 50);
  for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
    device->BeginFrame(kClearColour);
    render::DrawFilled(*device, nullptr, quad.data(), UvRect::Full(), {1, 1, 1, 1}, {method, 0.f, 0});
    EXPECT_EQ(device->Stats().polygons, 0);
    render::DrawFilled(*device, nullptr, quad.data(), UvRect::Full(), {1, 1, 1, 1}, {method, 1.5f, 0});
    EXPECT_EQ(CountDrawn(device->ReadPixels(), kBlack), 100 * 50);
  }
}

TEST_F(RenderShapes, RotatedFillFollowsItsCorners) {
  // A quad turned by 90°: its own "left" is at the top of the screen, so a 0.5 horizontal
  // fill from the left covers the upper half.
  const auto quad = RotatedCorners({60, 60}, 80, 40, 90);
  render::DrawFilled(*device, nullptr, quad.data(), UvRect::Full(), {1, 1, 1, 1}, {FillMethod::Horizontal, 0.5f, 0});
  const PixelBuffer shot = device->ReadPixels();
  EXPECT_EQ(PixelAt(shot, 60, 35), kWhite);
  EXPECT_EQ(PixelAt(shot, 60, 85), kBlack);
  EXPECT_NEAR(CountDrawn(shot, kBlack), 1600, 40);
}

}  // namespace
