/*
 * Writes pictures as PNG files and reads them back through SDL_image, a decoder independent of the
 * writer. Each case builds a picture, writes it, looks at the colour type in the raw bytes and
 * then compares the decoded rows with the source. A separate test covers the failures, which have
 * to return false and fill the error text.
 */
#include "platform/render/PngFile.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "RenderTestSupport.h"

namespace {

using namespace render_test;

// A picture whose pixels all differ, so a lost or shifted byte shows; the pixel at
// `seeThroughIndex` (if any) has `alpha`, every other one is opaque.
render::PixelBuffer Picture(int width, int height, int seeThroughIndex, std::uint8_t alpha) {
  // Red and green repeat after 256 pixels. In the 37 x 11 picture the pixel 256 further on is six
  // or seven rows down, where blue differs by 186 or 217, so the two still differ.
  render::PixelBuffer buffer;
  buffer.width = width;
  buffer.height = height;
  buffer.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (int i = 0; i < width * height; ++i) {
    std::uint8_t* p = &buffer.rgba[static_cast<std::size_t>(i) * 4];
    p[0] = static_cast<std::uint8_t>(i * 7);
    p[1] = static_cast<std::uint8_t>(i * 13 + 5);
    p[2] = static_cast<std::uint8_t>(i / width * 31);
    p[3] = i == seeThroughIndex ? alpha : 255;
  }
  return buffer;
}

// Gives the raw file, since the decoded surface would not show which colour type was written.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PngCase {
  const char* name;
  int seeThroughIndex;  // -1: none
  std::uint8_t alpha;
  int colourType;  // what the file says: 2 RGB, 6 RGBA
};

class RenderPngFile : public ::testing::TestWithParam<PngCase> {};

// The file reads back pixel for pixel as it was given; only a picture with some transparency
// carries an alpha channel.
TEST_P(RenderPngFile, ReadsBackTheSamePixels) {
  TempDir dir;
  const std::string path = (dir.path() / "shot.png").string();
  const render::PixelBuffer picture = Picture(37, 11, GetParam().seeThroughIndex, GetParam().alpha);
  std::string error;
  ASSERT_TRUE(render::WritePng(path, picture, error)) << error;

  const std::string bytes = ReadBytes(path);
  // The colour type is byte 25: 8 bytes of signature, 8 of chunk length and name, 4 each for width
  // and height, and 1 for the bit depth come before it.
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(bytes[25], GetParam().colourType) << "the colour type in the header";
  SDL_Surface* read = IMG_Load(path.c_str());
  ASSERT_NE(read, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  ASSERT_EQ(rgba->w, picture.width);
  ASSERT_EQ(rgba->h, picture.height);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are found by the surface's pitch, which may be larger than width x 4, while the
    // buffer's rows follow each other without a gap.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    ASSERT_EQ(std::memcmp(row, &picture.rgba[static_cast<std::size_t>(y) * picture.width * 4], picture.width * 4u), 0)
        << "row " << y;
  }
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(read);
}

// The see-through pixel stands first, last or in the middle (200 is row 5, column 15), so a search
// for transparency that stops early or starts late is noticed. An alpha of 254 must already count
// as transparent.
INSTANTIATE_TEST_SUITE_P(
    Alpha, RenderPngFile,
    ::testing::Values(PngCase{"Opaque", -1, 255, 2}, PngCase{"FirstPixelTranslucent", 0, 254, 6},
                      PngCase{"LastPixelClear", 37 * 11 - 1, 0, 6}, PngCase{"MiddlePixelHalf", 200, 128, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderPngFileErrors, NoPixelsOrNoFolderFailsAndLeavesNoFile) {
  TempDir dir;
  std::string error;
  render::PixelBuffer empty;
  EXPECT_FALSE(render::WritePng((dir.path() / "empty.png").string(), empty, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "empty.png"));
  error.clear();
  // The pixels are good this time, so the missing folder alone has to cause the failure.
  EXPECT_FALSE(render::WritePng((dir.path() / "no" / "shot.png").string(), Picture(4, 4, -1, 255), error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
