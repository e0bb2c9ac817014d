// Camera pixel formats to RGBA.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <vector>

#include "platform/camera/PixelConvert.h"

namespace {

// One YUV input and the RGB it should come out as, within the test's tolerance.
struct YuyvCase {
  int y, u, v;
  int r, g, b;
};

class YuyvTest : public ::testing::TestWithParam<YuyvCase> {};

TEST_P(YuyvTest, ConvertsVideoRangeColours) {
  const YuyvCase& c = GetParam();
  // Two pixels of one colour; the row has padding after them, as drivers may add.
  const std::vector<std::uint8_t> yuyv = {static_cast<std::uint8_t>(c.y), static_cast<std::uint8_t>(c.u),
                                          static_cast<std::uint8_t>(c.y), static_cast<std::uint8_t>(c.v), 0, 0};
  camera::CameraFrame out;
  // Two pixels take 4 bytes, but the stride passed is 6, so a row may be longer than its pixels
  // need.
  ASSERT_TRUE(camera::YuyvToRgba(yuyv.data(), yuyv.size(), 2, 1, 6, out));
  ASSERT_EQ(out.rgba.size(), 8u);
  for (int px = 0; px < 2; ++px) {
    // Two levels of slack leave room for a converter that works in rounded integers; alpha is
    // compared exactly.
    EXPECT_NEAR(out.rgba[px * 4 + 0], c.r, 2);
    EXPECT_NEAR(out.rgba[px * 4 + 1], c.g, 2);
    EXPECT_NEAR(out.rgba[px * 4 + 2], c.b, 2);
    EXPECT_EQ(out.rgba[px * 4 + 3], 255);
  }
}

// Luma 16 is black and 235 is white, so 126 gives (126 - 16) * 255 / 219, about 128. The last case
// lies below the video range: red and blue come out negative and must clamp to 0, while green is
// about -18.6 + 50.2 + 104.1, roughly 135, so low luma must not be clamped before the sum.
INSTANTIATE_TEST_SUITE_P(Colours, YuyvTest,
                         ::testing::Values(YuyvCase{16, 128, 128, 0, 0, 0}, YuyvCase{235, 128, 128, 255, 255, 255},
                                           YuyvCase{126, 128, 128, 128, 128, 128}, YuyvCase{81, 90, 240, 255, 0, 0},
                                           YuyvCase{145, 54, 34, 0, 255, 0}, YuyvCase{41, 240, 110, 0, 0, 255},
                                           YuyvCase{0, 0, 0, 0, 135, 0}));

// Bytes 0 and 2 are the two brightness values and the chroma bytes are shared, so the first pixel
// is black and the second white.
TEST(Yuyv, TakesEachPixelsOwnBrightness) {
  const std::vector<std::uint8_t> yuyv = {16, 128, 235, 128};
  camera::CameraFrame out;
  ASSERT_TRUE(camera::YuyvToRgba(yuyv.data(), yuyv.size(), 2, 1, 4, out));
  EXPECT_EQ(out.rgba[0], 0);
  EXPECT_EQ(out.rgba[4], 255);
}

TEST(Yuyv, RefusesShortBuffersAndOddSizes) {
  const std::vector<std::uint8_t> yuyv(2 * 2 * 2 - 1, 128);  // one byte short of 2 × 2
  camera::CameraFrame out;
  EXPECT_FALSE(camera::YuyvToRgba(yuyv.data(), yuyv.size(), 2, 2, 4, out));
  // Seven bytes are enough for this row of 6, so the odd width alone causes the refusal: one YUYV
  // group covers two pixels.
  EXPECT_FALSE(camera::YuyvToRgba(yuyv.data(), yuyv.size(), 3, 1, 6, out));
  // A stride of 3 can't hold the 4 bytes that two pixels need.
  EXPECT_FALSE(camera::YuyvToRgba(yuyv.data(), yuyv.size(), 2, 1, 3, out));
  EXPECT_FALSE(camera::YuyvToRgba(yuyv.data(), yuyv.size(), 0, 1, 4, out));
}

TEST(Jpeg, DecodesAPictureAndRefusesNoise) {
  SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(red, nullptr);
  SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 220, 20, 20, 255));
  // The memory stream can't grow, so the buffer is far larger than the 512 raw bytes of the
  // picture.
  std::vector<std::uint8_t> jpeg(64 * 1024);
  SDL_RWops* rw = SDL_RWFromMem(jpeg.data(), static_cast<int>(jpeg.size()));
  // The 0 keeps the stream open after saving, because its position is still needed to learn the
  // encoded length.
  ASSERT_EQ(IMG_SaveJPG_RW(red, rw, 0, 90), 0) << IMG_GetError();
  jpeg.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(red);

  camera::CameraFrame out;
  ASSERT_TRUE(camera::JpegToRgba(jpeg.data(), jpeg.size(), out));
  EXPECT_EQ(out.width, 16);
  EXPECT_EQ(out.height, 8);
  // JPEG is lossy, hence the wide tolerance; it carries no alpha, so that must be exactly 255.
  EXPECT_NEAR(out.rgba[0], 220, 12);
  EXPECT_NEAR(out.rgba[1], 20, 12);
  EXPECT_EQ(out.rgba[3], 255);

  const std::vector<std::uint8_t> noise(500, 0x5a);
  EXPECT_FALSE(camera::JpegToRgba(noise.data(), noise.size(), out));
}

}  // namespace
