// A picture with clear surroundings is drawn by the convex part of it that shows: that part
// holds every texel that is not wholly clear, it is left unused where it would save little,
// and a picture drawn by it through the renderer looks as it does drawn whole, on fewer pixels.
#include "platform/render/ShownHull.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RenderTestSupport.h"

namespace {

using namespace render_test;
using render::ShownHull;

// Inside (or on) the convex polygon, given clockwise on the screen.
bool Inside(const std::vector<Vector2>& hull, Vector2 p) {
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const Vector2 a = hull[i], b = hull[(i + 1) % hull.size()];
    if ((double(b.x) - a.x) * (double(p.y) - a.y) - (double(b.y) - a.y) * (double(p.x) - a.x) < -1e-6) return false;
  }
  return true;
}

struct HullCase {
  const char* name;
  int width, height;
  bool (*shows)(int x, int y);  // which texels are not wholly clear
  bool worth;
};

bool Disc(int x, int y) { return (x - 64) * (x - 64) + (y - 64) * (y - 64) < 56 * 56; }
bool TaperedGlass(int x, int y) { return y > 8 && x > 10 + y / 8 && x < 190 - y / 8; }
bool Everything(int, int) { return true; }
bool SlimMargin(int x, int y) { return x >= 4 && y >= 4 && x < 124 && y < 124; }
bool TwoCorners(int x, int y) { return (x < 10 && y < 10) || (x > 117 && y > 117); }

class ShownHullTest : public ::testing::TestWithParam<HullCase> {};

TEST_P(ShownHullTest, HoldsEveryTexelThatShows) {
  const HullCase& c = GetParam();
  const auto pixels = MakePixels(c.width, c.height, [&](int x, int y) {
    return c.shows(x, y) ? Rgba{200, 100, 50, 90} : Rgba{0, 0, 0, 0};
  });
  const std::vector<Vector2> hull = ShownHull::Of(pixels.data(), c.width, c.height, c.width * 4);
  ASSERT_EQ(!hull.empty(), c.worth);
  if (hull.empty()) return;
  std::vector<Vector2> texels;
  for (const Vector2 p : hull) texels.push_back({p.x * c.width, p.y * c.height});
  int outside = 0;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      if (!c.shows(x, y)) continue;
      for (const Vector2 corner : {Vector2{float(x), float(y)}, Vector2{x + 1.f, y + 1.f}}) {
        if (!Inside(texels, corner) && outside++ < 3) ADD_FAILURE() << c.name << ": texel " << x << "," << y << " is outside";
      }
    }
  }
  EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ShownHullTest,
                         ::testing::Values(HullCase{"Disc", 128, 128, Disc, true},
                                           HullCase{"TaperedGlass", 200, 300, TaperedGlass, true},
                                           HullCase{"WhollyShown", 64, 64, Everything, false},
                                           HullCase{"SlimClearMargin", 128, 128, SlimMargin, false},
                                           HullCase{"OppositeCorners", 128, 128, TwoCorners, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Through OpenGL, a turned disc drawn by its shown part fills fewer pixels and looks as the
// headless frame, which draws the whole quad, shows it.
TEST(ShownPartDrawingTest, ATurnedDiscLooksTheSameOnFewerPixels) {
  constexpr int kSize = 160;
  const auto disc = MakePixels(128, 128, [](int x, int y) { return Disc(x, y) ? Rgba{220, 60, 40, 200} : Rgba{0, 0, 0, 0}; });
  const auto corners = RotatedCorners({80, 80}, 128, 128, 25);
  auto draw = [&](render::Device& device, double& filled) {
    auto picture = render::Texture::FromPixels(device, 128, 128, disc.data());
    EXPECT_TRUE(picture);
    device.BeginFrame({0.2f, 0.3f, 0.4f, 1});
    device.DrawQuad(picture.get(), corners.data(), render::UvRect::Full(), Color::White());
    render::PixelBuffer shot = device.ReadPixels();
    filled = device.Stats().filled;
    device.EndFrame();
    return shot;
  };
  HostedDevice gl, headless;
  std::string why;
  if (!gl.Open(Host::WindowOnOpenGl, kSize, kSize, why)) GTEST_SKIP() << why;
  ASSERT_TRUE(headless.Open(Host::Headless, kSize, kSize, why));
  double filled = 0, unused = 0;
  const render::PixelBuffer drawn = draw(*gl.device, filled);
  const render::PixelBuffer whole = draw(*headless.device, unused);
  EXPECT_LT(filled, 128.0 * 128 * 0.85);  // the quad's clear corners are left out
  EXPECT_GT(filled, 3.14 * 56 * 56);
  int differ = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Rgba a = PixelAt(drawn, x, y), b = PixelAt(whole, x, y);
      int most = 0;
      for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(int(a[k]) - int(b[k])));
      differ += most > 40;  // the disc's edge is filtered on the GPU, sharp on the CPU
    }
  }
  EXPECT_LT(differ, 2 * 3.14 * 56 * 1.5);  // at most about the edge's pixels
}

}  // namespace
