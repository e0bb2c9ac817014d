// A window's frame drawn on the CPU samples a picture turned by an angle that is no quarter
// turn between its texels, so the edges inside it come out as soft as a GPU's linear filter
// draws them; upright and quarter-turned pictures, pictures of soft gradients and headless
// frames keep their exact texels.
#include "platform/render/SoftRaster.h"

#include <cmath>
#include <string>
#include <vector>

#include "RenderTestSupport.h"

namespace {

using namespace render_test;

struct TurnCase {
  const char* name;
  float degrees;
  bool smoothTurns;  // the target asks for mixing (a window's frame)
  bool softContent;  // the picture is soft gradients only
  bool mixed;        // pixels along the edge between the halves mix both colours
};

class SmoothTurnTest : public ::testing::TestWithParam<TurnCase> {};

bool MixesRedAndBlue(const uint8_t* p) { return p[0] > 0 && p[2] > 0; }

TEST_P(SmoothTurnTest, EdgesInsideATurnedPictureMixOnlyWhereTheyWouldStep) {
  const TurnCase& c = GetParam();
  constexpr int kSize = 64;
  std::vector<uint8_t> frame(kSize * kSize * 4, 0);
  const render::SoftTarget target{frame.data(), kSize * 4, kSize, kSize, c.smoothTurns};
  // 32 x 32 texels, red on the left half, blue on the right, drawn texel for pixel.
  const auto texels = MakePixels(32, 32, [](int x, int) { return x < 16 ? kRed : kBlue; });
  const render::SoftPicture picture{texels.data(), 32, 32, true, c.softContent};
  const Vector2 centre{32, 32};
  const auto corners = RotatedCorners(centre, 32, 32, c.degrees);
  const Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};  // the corners' order: bottom-left first
  render::RenderVertex quad[4];
  for (int i = 0; i < 4; ++i) quad[i] = {corners[i], uv[i], Color::White()};
  render::SoftFillConvex(target, &picture, quad, 4);

  int mixed = 0;
  for (int i = 0; i < kSize * kSize; ++i) mixed += MixesRedAndBlue(&frame[i * 4]);
  if (c.mixed) {
    EXPECT_GT(mixed, 10);
  } else {
    EXPECT_EQ(mixed, 0);
  }
  // Inside each half, away from its edges, the colour is the texel's own.
  const float r = c.degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
  for (const auto& [local, colour] : {std::pair{-8.f, kRed}, std::pair{8.f, kBlue}}) {
    const int sx = static_cast<int>(centre.x + local * cs), sy = static_cast<int>(centre.y + local * sn);
    const uint8_t* p = &frame[(sy * kSize + sx) * 4];
    EXPECT_EQ((Rgba{p[0], p[1], p[2], p[3]}), colour) << "at " << sx << "," << sy;
  }
}

INSTANTIATE_TEST_SUITE_P(Turns, SmoothTurnTest,
                         ::testing::Values(TurnCase{"Upright", 0, true, false, false},
                                           TurnCase{"QuarterTurn", 90, true, false, false},
                                           TurnCase{"HalfTurn", 180, true, false, false},
                                           TurnCase{"Turned30", 30, true, false, true},
                                           TurnCase{"Turned45", 45, true, false, true},
                                           TurnCase{"TurnedBack100", -100, true, false, true},
                                           TurnCase{"Turned200", 200, true, false, true},
                                           TurnCase{"Turned30SoftPicture", 30, true, true, false},
                                           TurnCase{"Turned30Headless", 30, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
