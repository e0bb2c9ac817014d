// A large opaque polygon cuts what was drawn before it into the pieces that still show: the
// pieces cover exactly the polygon less the hiding one (shrunk by the margin), none twice,
// with texture coordinates that follow the polygon's own; and a frame drawn with the cut
// shows what it shows without it, on every drawing path.
#include "platform/render/Occluder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RenderTestSupport.h"

namespace {

using namespace render_test;
using render::Occluder;
using render::RenderVertex;

std::vector<RenderVertex> Polygon(std::initializer_list<Vector2> corners) {
  std::vector<RenderVertex> out;
  for (const Vector2 p : corners) out.push_back({p, {p.x / 100, p.y / 50}, Color::White()});  // uv follows the place
  return out;
}

// Inside a convex polygon of either winding, at least `margin` from each edge.
bool Inside(const std::vector<RenderVertex>& v, Vector2 p, double margin = 0) {
  double area = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Vector2 a = v[i].position, b = v[(i + 1) % v.size()].position;
    area += double(a.x) * b.y - double(b.x) * a.y;
  }
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Vector2 a = v[i].position, b = v[(i + 1) % v.size()].position;
    const double cross = (double(b.x) - a.x) * (p.y - a.y) - (double(b.y) - a.y) * (p.x - a.x);
    const double distance = (area > 0 ? cross : -cross) / std::hypot(double(b.x) - a.x, double(b.y) - a.y);
    if (distance < margin) return false;
  }
  return true;
}

struct CutCase {
  const char* name;
  std::vector<RenderVertex> polygon, hiding;
  Occluder::Cut expected;
};

std::vector<CutCase> Cases() {
  const auto screen = Polygon({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
  return {
      {"BackgroundUnderATiltedGlass", screen, Polygon({{20, 8}, {80, 14}, {74, 45}, {26, 40}}), Occluder::Cut::Pieces},
      {"CounterClockwiseHiding", screen, Polygon({{26, 40}, {74, 45}, {80, 14}, {20, 8}}), Occluder::Cut::Pieces},
      {"HidingReachesPastTheEdge", screen, Polygon({{-10, 20}, {60, 20}, {60, 70}, {-10, 70}}), Occluder::Cut::Pieces},
      {"CornerOverlap", Polygon({{50, 5}, {95, 30}, {40, 45}}), Polygon({{0, 0}, {60, 0}, {60, 30}, {0, 30}}),
       Occluder::Cut::Pieces},
      {"WhollyHidden", Polygon({{30, 20}, {40, 20}, {35, 28}}), Polygon({{10, 10}, {90, 10}, {90, 45}, {10, 45}}),
       Occluder::Cut::Hidden},
      {"Apart", Polygon({{0, 0}, {20, 0}, {20, 10}, {0, 10}}), Polygon({{40, 20}, {90, 20}, {90, 45}, {40, 45}}),
       Occluder::Cut::Untouched},
      {"OnlyWithinTheMargin", Polygon({{0, 0}, {40.5f, 0}, {40.5f, 10}, {0, 10}}),
       Polygon({{40, 0}, {90, 0}, {90, 45}, {40, 45}}), Occluder::Cut::Untouched},
  };
}

class OccluderCutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(OccluderCutTest, PiecesCoverWhatStillShowsOnce) {
  const CutCase& c = GetParam();
  Occluder occluder;
  ASSERT_TRUE(occluder.Take(c.hiding.data(), static_cast<int>(c.hiding.size())));
  std::vector<RenderVertex> corners;
  std::vector<int> counts;
  const Occluder::Cut cut = occluder.CutAway(c.polygon.data(), static_cast<int>(c.polygon.size()), corners, counts);
  ASSERT_EQ(cut, c.expected);
  if (cut != Occluder::Cut::Pieces) {
    EXPECT_TRUE(counts.empty());
    return;
  }
  std::vector<std::vector<RenderVertex>> pieces;
  std::size_t at = 0;
  for (const int n : counts) {
    pieces.emplace_back(corners.begin() + static_cast<std::ptrdiff_t>(at), corners.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += static_cast<std::size_t>(n);
  }
  for (const auto& piece : pieces) {
    for (const RenderVertex& v : piece) {  // a corner's texture coordinates are the polygon's there
      EXPECT_NEAR(v.uv.x, v.position.x / 100, 1e-5) << c.name;
      EXPECT_NEAR(v.uv.y, v.position.y / 50, 1e-5) << c.name;
    }
  }
  int wrong = 0;
  for (double y = 0.137; y < 50; y += 0.25) {
    for (double x = 0.211; x < 100; x += 0.25) {
      const Vector2 p{static_cast<float>(x), static_cast<float>(y)};
      const bool near = Inside(c.polygon, p, -0.01) != Inside(c.polygon, p, 0.01) ||
                        Inside(c.hiding, p, Occluder::kMargin - 0.01) != Inside(c.hiding, p, Occluder::kMargin + 0.01);
      if (near) continue;  // too close to an edge to tell
      const bool shows = Inside(c.polygon, p) && !Inside(c.hiding, p, Occluder::kMargin);
      // Pieces meet along lines inside the polygon: a point on one is in both, loosely.
      int loosely = 0, strictly = 0;
      for (const auto& piece : pieces) {
        loosely += Inside(piece, p, -1e-3);
        strictly += Inside(piece, p, 1e-3);
      }
      const bool ok = shows ? loosely >= 1 && strictly <= 1 : loosely == 0;
      if (!ok && wrong++ < 3) {
        ADD_FAILURE() << c.name << ": " << x << "," << y << (shows ? " shows" : " is hidden") << " and is in "
                      << loosely << " pieces";
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Cuts, OccluderCutTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OccluderTest, OnlyPolygonsOfAnEighthOfTheOutputAreWorthCuttingBy) {
  const auto big = Polygon({{0, 0}, {50, 0}, {50, 20}, {0, 20}});    // 1000 of 8000 square pixels
  const auto small = Polygon({{0, 0}, {50, 0}, {50, 19}, {0, 19}});  // 950
  EXPECT_TRUE(Occluder::Worth(big.data(), 4, {100, 80}));
  EXPECT_FALSE(Occluder::Worth(small.data(), 4, {100, 80}));
  Occluder occluder;
  const auto flat = Polygon({{0, 0}, {50, 0}, {100, 0}});
  EXPECT_FALSE(occluder.Take(flat.data(), 3));
}

// A frame through each host: a full-screen background of a texel pattern, then a tilted opaque
// glass of drink over most of it.
class HiddenBackgroundTest : public ::testing::TestWithParam<Host> {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;
  void SetUp() override {
    std::string why;
    if (!host_.Open(GetParam(), kWidth, kHeight, why) && GetParam() != Host::Headless) GTEST_SKIP() << why;
    ASSERT_TRUE(host_.device);
  }
  render::Device& device() { return *host_.device; }

  HostedDevice host_;
};

Rgba Pattern(int x, int y) { return {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>((x * 7 + y * 3) & 255), 255}; }

TEST_P(HiddenBackgroundTest, TheBackgroundShowsAroundTheGlassAndNothingOfItInside) {
  const auto texels = MakePixels(kWidth, kHeight, Pattern);
  auto background = render::Texture::FromPixels(device(), kWidth, kHeight, texels.data());
  ASSERT_TRUE(background);
  const Color drink{0.4f, 0.15f, 0.05f, 1};
  const Rgba drinkBytes{102, 38, 13, 255};
  const Vector2 centre{80, 62};
  const auto glass = RotatedCorners(centre, 110, 80, 11);
  device().BeginFrame({0, 0, 0, 1});
  const auto screen = RectCorners(0, 0, kWidth, kHeight);
  device().DrawQuad(background.get(), screen.data(), render::UvRect::Full(), Color::White());
  device().DrawQuad(nullptr, glass.data(), render::UvRect::Full(), drink);
  const render::PixelBuffer shot = device().ReadPixels();
  std::vector<RenderVertex> glassPolygon;
  for (const Vector2 p : glass) glassPolygon.push_back({p, {}, drink});
  // SDL's own software renderer fills triangles only to about a pixel.
  SDL_RendererInfo info{};
  const bool sdlSoftware = !device().DrawsOnCpu() && SDL_GetRendererInfo(device().Renderer(), &info) == 0 &&
                           (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  const double edge = sdlSoftware ? 1.0 : 0.01;
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Vector2 p{x + 0.5f, y + 0.5f};
      const bool inside = Inside(glassPolygon, p, edge), outside = !Inside(glassPolygon, p, -edge);
      if (!inside && !outside) continue;  // on the glass's edge
      const Rgba expected = inside ? drinkBytes : Pattern(x, y);
      if (PixelAt(shot, x, y) != expected && wrong++ < 3) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << Describe(PixelAt(shot, x, y)) << ", not "
                      << Describe(expected);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(device().Stats().batches, 2);  // the background's pieces still go in one
  // A noted frame leaves the hidden part out; headless frames and SDL's own software renderer
  // (whose triangles are not texel-exact) draw it all.
  const bool cuts = !device().IsHeadless() && !sdlSoftware;
  EXPECT_EQ(device().Stats().hidden, cuts ? 1 : 0);
  device().EndFrame();
}

// What is noted of a frame is drawn before a picture it uses changes or goes away.
TEST_P(HiddenBackgroundTest, APictureChangedOrGoneMidFrameShowsAsItWasWhenDrawn) {
  const auto red = MakePixels(8, 8, [](int, int) { return kRed; });
  const auto blue = MakePixels(8, 8, [](int, int) { return kBlue; });
  auto changing = render::Texture::FromPixels(device(), 8, 8, red.data());
  auto going = render::Texture::FromPixels(device(), 8, 8, blue.data());
  ASSERT_TRUE(changing && going);
  device().BeginFrame({1, 1, 1, 1});
  const auto left = RectCorners(10, 10, 40, 40), right = RectCorners(60, 10, 40, 40), below = RectCorners(10, 60, 40, 40);
  device().DrawQuad(changing.get(), left.data(), render::UvRect::Full(), Color::White());
  changing->Update(blue.data());
  device().DrawQuad(changing.get(), right.data(), render::UvRect::Full(), Color::White());
  device().DrawQuad(going.get(), below.data(), render::UvRect::Full(), Color::White());
  going.reset();
  const render::PixelBuffer shot = device().ReadPixels();
  EXPECT_EQ(PixelAt(shot, 30, 30), kRed) << "drawn before the change";
  EXPECT_EQ(PixelAt(shot, 80, 30), kBlue) << "drawn after it";
  EXPECT_EQ(PixelAt(shot, 30, 80), kBlue) << "drawn before the picture went";
  device().EndFrame();
}

INSTANTIATE_TEST_SUITE_P(Hosts, HiddenBackgroundTest,
                         ::testing::Values(Host::Headless, Host::WindowOnTheCpu, Host::WindowThroughTheRenderer,
                                           Host::WindowOnOpenGl),
                         [](const auto& info) { return std::string(HostName(info.param)); });

}  // namespace
