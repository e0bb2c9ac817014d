// A picture drawn with the nearest texel, stretched and turned by any angle: every pixel takes
// the texel under its centre, and a pixel whose centre falls beyond the picture's edge the
// edge texel, whichever way the row crosses the picture's rows and columns.
#include "platform/render/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "RenderTestSupport.h"

namespace {

using namespace render_test;

struct NearestCase {
  const char* name;
  float degrees;
  float texelsPerPixel;
  float beyond;  // how far the quad's texture coordinates reach past the picture on each side
};

class NearestTexelTest : public ::testing::TestWithParam<NearestCase> {};

constexpr int kPicW = 300, kPicH = 200;

// Each texel names its own column and row.
Rgba TexelNaming(int x, int y) {
  return {static_cast<uint8_t>(x & 255), static_cast<uint8_t>(y & 255), static_cast<uint8_t>((x >> 8) | (y >> 8) << 4), 255};
}

TEST_P(NearestTexelTest, EveryPixelTakesTheTexelUnderItsCentre) {
  const NearestCase& c = GetParam();
  constexpr int kSize = 256;
  std::vector<uint8_t> frame(kSize * kSize * 4, 0);
  const render::SoftTarget target{frame.data(), kSize * 4, kSize, kSize, false};
  const auto texels = MakePixels(kPicW, kPicH, TexelNaming);
  const render::SoftPicture picture{texels.data(), kPicW, kPicH, true, false};
  const float u0 = -c.beyond, u1 = 1 + c.beyond, v0 = -c.beyond, v1 = 1 + c.beyond;
  const float width = kPicW * (u1 - u0) / c.texelsPerPixel, height = kPicH * (v1 - v0) / c.texelsPerPixel;
  const Vector2 centre{kSize / 2.f, kSize / 2.f};
  const auto corners = RotatedCorners(centre, width, height, c.degrees);
  const Vector2 uv[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};  // bottom-left first
  render::RenderVertex quad[4];
  for (int i = 0; i < 4; ++i) quad[i] = {corners[i], uv[i], Color::White()};
  render::SoftFillConvex(target, &picture, quad, 4);

  const double r = c.degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
  int checked = 0, wrong = 0;
  std::string first;
  for (int py = 0; py < kSize; ++py) {
    for (int px = 0; px < kSize; ++px) {
      // The pixel centre in the quad's own frame, then in texels.
      const double dx = px + 0.5 - centre.x, dy = py + 0.5 - centre.y;
      const double lx = dx * cs + dy * sn + width / 2.0, ly = -dx * sn + dy * cs + height / 2.0;
      if (lx < 1 || ly < 1 || lx > width - 1 || ly > height - 1) continue;  // on or outside the edge
      const double tu = (u0 + lx / width * (u1 - u0)) * kPicW, tv = (v0 + ly / height * (v1 - v0)) * kPicH;
      const int ex = std::clamp(static_cast<int>(std::floor(tu)), 0, kPicW - 1);
      const int ey = std::clamp(static_cast<int>(std::floor(tv)), 0, kPicH - 1);
      const uint8_t* p = &frame[(py * kSize + px) * 4];
      const int gx = p[0] | (p[2] & 15) << 8, gy = p[1] | (p[2] >> 4) << 8;
      // A centre within a hair of a texel's edge may go either way.
      const bool nearEdgeX = std::fabs(tu - std::round(tu)) < 0.02, nearEdgeY = std::fabs(tv - std::round(tv)) < 0.02;
      const bool ok = (gx == ex || (nearEdgeX && std::abs(gx - ex) == 1)) && (gy == ey || (nearEdgeY && std::abs(gy - ey) == 1));
      ++checked;
      if (!ok && wrong++ == 0) {
        first = "pixel " + std::to_string(px) + "," + std::to_string(py) + " took texel " + std::to_string(gx) + "," +
                std::to_string(gy) + ", not " + std::to_string(ex) + "," + std::to_string(ey);
      }
    }
  }
  EXPECT_GT(checked, 5000);
  EXPECT_EQ(wrong, 0) << first;
}

INSTANTIATE_TEST_SUITE_P(Pictures, NearestTexelTest,
                         ::testing::Values(NearestCase{"Upright", 0, 0.48f, 0}, NearestCase{"Shrunk", 0, 2.3f, 0},
                                           NearestCase{"TurnedMagnified", 15, 0.48f, 0},
                                           NearestCase{"TurnedBack", -15, 0.48f, 0},
                                           NearestCase{"TurnedSteeply", 63, 1.f, 0},
                                           NearestCase{"TurnedShrunk", 33, 2.3f, 0},
                                           NearestCase{"UpsideDown", 175, 0.7f, 0},
                                           NearestCase{"TurnedPastTheEdges", 21, 0.9f, 0.25f},
                                           NearestCase{"UprightPastTheEdges", 0, 0.9f, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
