// Pictures with transparency drawn untinted blend every pixel as straight alpha "over" does,
// rounded to the nearest level, whether a row is blended straight from the picture or from the
// texels gathered under a stretched picture, over rows of any length.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/SoftRaster.h"

namespace {

struct BlendCase {
  const char* name;
  int texels;   // the picture's width (two rows tall)
  int scale;    // screen pixels per texel
  int left;     // where the picture starts on screen
  bool runs = false;  // texels come in runs of clear, opaque and mixed, as in a glass
};

class SoftBlendTest : public ::testing::TestWithParam<BlendCase> {};

// Bytes of every value, transparent, opaque and between, in no order.
std::vector<std::uint8_t> Noise(std::size_t count, std::uint32_t seed) {
  std::vector<std::uint8_t> bytes(count);
  for (auto& b : bytes) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<std::uint8_t>(seed >> 24);
  }
  for (std::size_t i = 3; i < count; i += 4 * 7) bytes[i] = 0;    // some fully clear
  for (std::size_t i = 19; i < count; i += 4 * 5) bytes[i] = 255;  // some fully opaque
  return bytes;
}

// The same with the texels' alpha in runs of 7: clear, opaque, then as they come.
std::vector<std::uint8_t> Runs(std::size_t count, std::uint32_t seed) {
  std::vector<std::uint8_t> bytes = Noise(count, seed);
  for (std::size_t texel = 0; texel * 4 < count; ++texel) {
    const std::size_t run = (texel / 7) % 3;
    if (run < 2) bytes[texel * 4 + 3] = run == 0 ? 0 : 255;
  }
  return bytes;
}

int Over(int source, int behind, int alpha) { return static_cast<int>(std::lround((source * alpha + behind * (255 - alpha)) / 255.0)); }

TEST_P(SoftBlendTest, EveryPixelIsTheRoundedStraightAlphaOver) {
  const BlendCase& c = GetParam();
  constexpr int kWidth = 640, kHeight = 6;
  const std::vector<std::uint8_t> behind = Noise(kWidth * kHeight * 4, 7);
  std::vector<std::uint8_t> frame = behind;
  const std::size_t texelBytes = static_cast<std::size_t>(c.texels) * 2 * 4;
  const std::vector<std::uint8_t> texels = c.runs ? Runs(texelBytes, 11) : Noise(texelBytes, 11);
  const render::SoftTarget target{frame.data(), kWidth * 4, kWidth, kHeight};
  const render::SoftPicture picture{texels.data(), c.texels, 2, false};
  const float left = static_cast<float>(c.left), right = left + static_cast<float>(c.texels * c.scale);
  const float top = 1, bottom = top + static_cast<float>(2 * c.scale);
  const Color white{1, 1, 1, 1};
  const render::RenderVertex quad[4] = {
      {{left, bottom}, {0, 1}, white}, {{left, top}, {0, 0}, white}, {{right, top}, {1, 0}, white}, {{right, bottom}, {1, 1}, white}};
  render::SoftFillConvex(target, &picture, quad, 4);

  int wrong = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t* d = &frame[(y * kWidth + x) * 4];
      const std::uint8_t* b = &behind[(y * kWidth + x) * 4];
      const bool inside = x >= left && x < right && y >= top && y < bottom;
      int expected[4] = {b[0], b[1], b[2], b[3]};
      if (inside) {
        const int tx = (x - c.left) / c.scale, ty = (y - static_cast<int>(top)) / c.scale;
        const std::uint8_t* t = &texels[(ty * c.texels + tx) * 4];
        for (int k = 0; k < 3; ++k) expected[k] = Over(t[k], b[k], t[3]);
        expected[3] = Over(255, b[3], t[3]);
      }
      for (int k = 0; k < 4; ++k) {
        if (d[k] != expected[k] && ++wrong <= 5) {
          ADD_FAILURE() << "pixel " << x << "," << y << " channel " << k << ": " << int(d[k]) << ", expected "
                        << expected[k];
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, SoftBlendTest,
                         ::testing::Values(BlendCase{"TexelForPixel", 37, 1, 3}, BlendCase{"LongRow", 601, 1, 0},
                                           BlendCase{"StretchedTwice", 300, 2, 5}, BlendCase{"StretchedShort", 3, 3, 2},
                                           BlendCase{"ClearAndOpaqueRuns", 601, 1, 1, true},
                                           BlendCase{"ClearAndOpaqueRunsStretched", 200, 3, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
