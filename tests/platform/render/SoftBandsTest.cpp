// A frame drawn in bands by several threads is the frame drawn by one, to the bit: pictures
// opaque and not, stretched, turned and tinted, plain colours and clears, over frames large
// enough to be shared out and too small to be.
#include "platform/render/SoftBands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using render::RenderVertex;

struct Sequence {
  std::uint32_t state;
  float Next(float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

std::vector<std::uint8_t> Texels(int width, int height, bool opaque, Sequence& random) {
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < texels.size(); ++i) {
    texels[i] = static_cast<std::uint8_t>(random.Next(0, 255.9f));
    if (i % 4 == 3 && opaque) texels[i] = 255;
  }
  return texels;
}

// One drawing of the frame: a turned, stretched quad of a picture (or of colour), or a clear.
struct Drawing {
  int picture;  // -1: colour alone, -2: a clear
  std::vector<RenderVertex> corners;
  Color color;
};

std::vector<Drawing> MakeDrawings(int width, int height, int count, Sequence& random) {
  std::vector<Drawing> drawings;
  for (int i = 0; i < count; ++i) {
    Drawing d;
    d.picture = i == count / 2 ? -2 : static_cast<int>(random.Next(-1, 2.99f));
    d.color = {random.Next(0, 1), random.Next(0, 1), random.Next(0, 1), random.Next(0.2f, 1)};
    if (i % 3 == 0) d.color = {1, 1, 1, 1};  // untinted: the copy and blend fast paths
    const float cx = random.Next(0, static_cast<float>(width)), cy = random.Next(0, static_cast<float>(height));
    const float hw = random.Next(10, static_cast<float>(width) / 2), hh = random.Next(10, static_cast<float>(height) / 2);
    const float turn = i % 4 == 0 ? 0.f : random.Next(0, 6.28f), c = std::cos(turn), s = std::sin(turn);
    const Vector2 offsets[4] = {{-hw, hh}, {-hw, -hh}, {hw, -hh}, {hw, hh}};
    const Vector2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (int k = 0; k < 4; ++k) {
      const Vector2 at{cx + offsets[k].x * c - offsets[k].y * s, cy + offsets[k].x * s + offsets[k].y * c};
      Color corner = d.color;
      if (i % 5 == 1) corner.g = static_cast<float>(k) / 3.f;  // shaded across the quad
      d.corners.push_back({at, uvs[k], corner});
    }
    drawings.push_back(d);
  }
  return drawings;
}

TEST(SoftBandsTest, AFrameDrawnInBandsIsTheFrameDrawnAtOnce) {
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{700, 530}, Size{1080, 1920}, Size{90, 70}}) {
    Sequence random{static_cast<std::uint32_t>(size.width * 31 + size.height)};
    const std::vector<std::uint8_t> opaque = Texels(40, 30, true, random), clear = Texels(33, 47, false, random),
                                    soft = Texels(64, 64, false, random);
    const render::SoftPicture pictures[3] = {{opaque.data(), 40, 30, true, false},
                                             {clear.data(), 33, 47, false, false},
                                             {soft.data(), 64, 64, false, true}};
    const std::vector<Drawing> drawings = MakeDrawings(size.width, size.height, 60, random);
    const std::size_t bytes = static_cast<std::size_t>(size.width) * size.height * 4;
    std::vector<std::uint8_t> once(bytes, 0), banded(bytes, 0);
    const render::SoftTarget onceTarget{once.data(), size.width * 4, size.width, size.height, true};
    render::SoftTarget bandedTarget = onceTarget;
    bandedTarget.pixels = banded.data();

    render::SoftBands bands(4);
    for (const Drawing& d : drawings) {
      if (d.picture == -2) {
        render::SoftClear(onceTarget, d.color);
        bands.Clear(d.color);
        continue;
      }
      const render::SoftPicture* picture = d.picture >= 0 ? &pictures[d.picture] : nullptr;
      render::SoftFillConvex(onceTarget, picture, d.corners.data(), 4);
      bands.Fill(picture, d.corners.data(), 4);
    }
    EXPECT_FALSE(bands.Empty());
    bands.Draw(bandedTarget);
    EXPECT_TRUE(bands.Empty());
    EXPECT_TRUE(once == banded) << size.width << " x " << size.height;
  }
}

TEST(SoftBandsTest, TheThreadsAreThoseThisProgramMayUseAtMostFour) {
  const int threads = render::SoftBands::ThreadsForThisMachine();
  EXPECT_GE(threads, 1);
  EXPECT_LE(threads, 4);
}

TEST(SoftBandsTest, DrawingTwiceDrawsOnlyWhatWasNotedSince) {
  constexpr int kWidth = 600, kHeight = 400;
  std::vector<std::uint8_t> frame(kWidth * kHeight * 4, 0);
  const render::SoftTarget target{frame.data(), kWidth * 4, kWidth, kHeight};
  render::SoftBands bands(3);
  bands.Clear({1, 0, 0, 1});
  bands.Draw(target);
  frame[0] = 7;  // what the frame holds now is kept by a draw with nothing new
  bands.Draw(target);
  EXPECT_EQ(frame[0], 7);
  EXPECT_EQ(frame[(kWidth * kHeight - 1) * 4], 255);
}

}  // namespace
