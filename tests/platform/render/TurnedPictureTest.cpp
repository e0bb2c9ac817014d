// Large pictures turned by quarter turns and mirrored, as the camera picture is: each part of
// the picture lands where the quad's corners put it, on the software renderer too.
#include <cmath>
#include <vector>

#include "RenderTestSupport.h"

namespace {

using namespace render_test;

struct TurnCase {
  float degrees;
  bool mirrored;
};

class TurnedPictureTest : public ::testing::TestWithParam<TurnCase> {};

// A camera-sized picture in four quadrants: red, green on top; blue, white below.
std::unique_ptr<render::Texture> Quadrants(render::Device& device) {
  constexpr int w = 1280, h = 720;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Rgba c = y < h / 2 ? (x < w / 2 ? kRed : kGreen) : (x < w / 2 ? kBlue : kWhite);
      std::copy(c.begin(), c.end(), rgba.begin() + (static_cast<size_t>(y) * w + x) * 4);
    }
  }
  return render::Texture::FromPixels(device, w, h, rgba.data());
}

Rgba QuadrantColour(float u, float v) { return v < 0.5f ? (u < 0.5f ? kRed : kGreen) : (u < 0.5f ? kBlue : kWhite); }

TEST_P(TurnedPictureTest, EachQuadrantLandsUnderItsCorner) {
  const TurnCase& c = GetParam();
  auto device = Headless(400, 400);
  ASSERT_NE(device, nullptr);
  auto texture = Quadrants(*device);
  ASSERT_NE(texture, nullptr);
  const Vector2 centre{200, 200};
  const float width = 300, height = 160;
  const auto corners = RotatedCorners(centre, width, height, c.degrees);
  const render::UvRect uv = c.mirrored ? render::UvRect{1, 0, 0, 1} : render::UvRect{0, 0, 1, 1};
  device->BeginFrame(Color::Black());
  device->DrawQuad(texture.get(), corners.data(), uv, Color::White());
  const render::PixelBuffer pixels = device->ReadPixels();

  const float r = c.degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
  for (float fx : {0.25f, 0.75f}) {
    for (float fy : {0.25f, 0.75f}) {
      // A point of the quad in its own frame (x right, y down before turning), on screen.
      const float lx = (fx - 0.5f) * width, ly = (fy - 0.5f) * height;
      const int sx = static_cast<int>(centre.x + lx * cs - ly * sn);
      const int sy = static_cast<int>(centre.y + lx * sn + ly * cs);
      const float u = uv.u0 + (uv.u1 - uv.u0) * fx, v = uv.v0 + (uv.v1 - uv.v0) * fy;
      EXPECT_EQ(PixelAt(pixels, sx, sy), QuadrantColour(u, v))
          << c.degrees << " degrees" << (c.mirrored ? " mirrored" : "") << " at " << sx << "," << sy << " got "
          << Describe(PixelAt(pixels, sx, sy));
    }
  }
  // Outside the turned rectangle nothing was drawn.
  const float reach = std::fabs(c.degrees - 90) < 1 || std::fabs(c.degrees - 270) < 1 ? height : width;
  EXPECT_EQ(PixelAt(pixels, static_cast<int>(centre.x + reach / 2 + 5), 200), kBlack);
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnedPictureTest,
                         ::testing::Values(TurnCase{0, false}, TurnCase{90, false}, TurnCase{180, false},
                                           TurnCase{270, false}, TurnCase{-90, false}, TurnCase{0, true},
                                           TurnCase{90, true}, TurnCase{180, true}, TurnCase{270, true}));

}  // namespace
