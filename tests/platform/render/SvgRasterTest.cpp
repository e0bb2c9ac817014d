#include "platform/render/SvgRaster.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using render::PixelSize;

struct SizedCase {
  const char* name;
  const char* svg;
  const char* expectedTag;  // the root element after sizing
};

class SvgSizedTo : public ::testing::TestWithParam<SizedCase> {};

TEST_P(SvgSizedTo, GivesTheRootTheDrawnSizeAndStretchesToIt) {
  const SizedCase& c = GetParam();
  const std::string out = render::SvgSizedTo(c.svg, {10, 20}, PixelSize{40, 30});
  const std::string root = out.substr(0, out.find('>') + 1);
  EXPECT_EQ(root, c.expectedTag);
  EXPECT_NE(out.find("<rect"), std::string::npos) << "the content stays";
}

INSTANTIATE_TEST_SUITE_P(
    Roots, SvgSizedTo,
    ::testing::Values(
        SizedCase{"SizedWithViewBox", R"(<svg xmlns="x" width="10" height="20" viewBox="0 0 10 20"><rect/></svg>)",
                  R"(<svg xmlns="x" viewBox="0 0 10 20" width="40" height="30" preserveAspectRatio="none">)"},
        SizedCase{"SizeOnlyGainsAViewBox", R"(<svg width='10px' height='20px'><rect/></svg>)",
                  R"(<svg viewBox="0 0 10 20" width="40" height="30" preserveAspectRatio="none">)"},
        SizedCase{"OwnAspectRuleIsReplaced",
                  R"(<svg viewBox="0 0 10 20" preserveAspectRatio="xMidYMid meet" stroke-width="2"><rect/></svg>)",
                  R"(<svg viewBox="0 0 10 20" stroke-width="2" width="40" height="30" preserveAspectRatio="none">)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SvgRaster, NoRootElementGivesNothing) {
  EXPECT_TRUE(render::SvgSizedTo("<html></html>", {1, 1}, PixelSize{4, 4}).empty());
  std::string error;
  EXPECT_EQ(render::RasterizeSvgAt("not a picture", {1, 1}, PixelSize{4, 4}, error), nullptr);
  EXPECT_FALSE(error.empty());
}

// A square picture drawn wide fills the whole wide raster: corner to corner, not letterboxed.
TEST(SvgRaster, PictureIsStretchedAlongEachAxis) {
  const char* svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
                    R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)";
  std::string error;
  SDL_Surface* surface = render::RasterizeSvgAt(svg, {10, 10}, PixelSize{40, 8}, error);
  ASSERT_NE(surface, nullptr) << error;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 40);
  EXPECT_EQ(rgba->h, 8);
  for (const auto& [x, y] : {std::pair{1, 1}, std::pair{38, 1}, std::pair{38, 6}, std::pair{20, 4}}) {
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    EXPECT_EQ(p[0], 255) << x << "," << y;
    EXPECT_EQ(p[3], 255) << x << "," << y;
  }
  SDL_FreeSurface(rgba);
}

}  // namespace
