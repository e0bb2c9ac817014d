/*
 * Checks how an SVG picture becomes a raster of an asked size, first as text and then as pixels.
 * The text tests compare the rewritten root element and the scale read from it. The pixel tests
 * rasterise small pictures, convert the surfaces to one byte order and read the channels directly.
 * The last test joins both sides: it adds the scale attribute to a picture and compares the result
 * with the unmarked raster. Surfaces handed back by the rasteriser belong to the test, which frees
 * them.
 */
#include "platform/render/SvgRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using render::PixelSize;

struct SizedCase {
  const char* name;
  const char* svg;
  const char* expectedTag;  // the root element after sizing
};

// The fixture shares its name with the function under test, so the call in the test body needs its
// render:: prefix.
class SvgSizedTo : public ::testing::TestWithParam<SizedCase> {};

TEST_P(SvgSizedTo, GivesTheRootTheDrawnSizeAndStretchesToIt) {
  const SizedCase& c = GetParam();
  const std::string out = render::SvgSizedTo(c.svg, {10, 20}, PixelSize{40, 30});
  // Cuts after the first closing bracket, so no attribute value in the cases may contain one. If
  // none is found, npos + 1 wraps to 0 and the root is empty, which fails the comparison.
  const std::string root = out.substr(0, out.find('>') + 1);
  // An exact text match, so attribute order counts: kept attributes stay in their order, then come
  // width, height and preserveAspectRatio.
  EXPECT_EQ(root, c.expectedTag);
  EXPECT_NE(out.find("<rect"), std::string::npos) << "the content stays";
}

// The stroke-width in the last case must survive, although its name ends in width.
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
  // Scaled by 4 across and 0.8 down. With its aspect kept, the picture would be 8 x 8 in columns
  // 16 to 23, leaving the samples at x = 1 and x = 38 clear.
  const char* svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
                    R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)";
  std::string error;
  SDL_Surface* surface = render::RasterizeSvgAt(svg, {10, 10}, PixelSize{40, 8}, error);
  ASSERT_NE(surface, nullptr) << error;
  // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, so p[0] and p[3] below
  // are red and alpha. The converted surface is a separate copy, so the first can be freed at
  // once.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 40);
  EXPECT_EQ(rgba->h, 8);
  for (const auto& [x, y] : {std::pair{1, 1}, std::pair{38, 1}, std::pair{38, 6}, std::pair{20, 4}}) {
    // Rows are stepped by pitch, since SDL may pad a row beyond width * 4 bytes.
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    EXPECT_EQ(p[0], 255) << x << "," << y;
    EXPECT_EQ(p[3], 255) << x << "," << y;
  }
  SDL_FreeSurface(rgba);
}


struct ScaleCase {
  const char* name;
  const char* svg;
  float expected;
};

class SvgReducedRasterScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SvgReducedRasterScale, ReadFromTheRootElementOnly) {
  EXPECT_FLOAT_EQ(render::ReducedRasterScale(GetParam().svg), GetParam().expected);
}

// A value counts if the whole text is a number in range under the exact attribute name on the
// root; the refused ones fall back to 1, the full size.
INSTANTIATE_TEST_SUITE_P(
    Roots, SvgReducedRasterScale,
    ::testing::Values(ScaleCase{"Half", R"(<svg width="4" height="4" data-raster-scale="0.5"><rect/></svg>)", 0.5f},
                      ScaleCase{"SingleQuotes", R"(<svg data-raster-scale='0.25' width="4"><rect/></svg>)", 0.25f},
                      ScaleCase{"None", R"(<svg width="4" height="4"><rect/></svg>)", 1.f},
                      ScaleCase{"OnAChildOnly", R"(<svg width="4"><rect data-raster-scale="0.5"/></svg>)", 1.f},
                      ScaleCase{"LongerName", R"(<svg data-raster-scale-x="0.5"><rect/></svg>)", 1.f},
                      ScaleCase{"NotANumber", R"(<svg data-raster-scale="half"><rect/></svg>)", 1.f},
                      ScaleCase{"TrailingText", R"(<svg data-raster-scale="0.5x"><rect/></svg>)", 1.f},
                      ScaleCase{"Zero", R"(<svg data-raster-scale="0"><rect/></svg>)", 1.f},
                      ScaleCase{"TooSmall", R"(<svg data-raster-scale="0.01"><rect/></svg>)", 1.f},
                      ScaleCase{"Enlarging", R"(<svg data-raster-scale="2"><rect/></svg>)", 1.f},
                      ScaleCase{"Negative", R"(<svg data-raster-scale="-0.5"><rect/></svg>)", 1.f}),
    [](const auto& info) { return std::string(info.param.name); });

// The largest difference of any channel between two surfaces of one size.
int LargestDifference(SDL_Surface* a, SDL_Surface* b) {
  // Both surfaces must have the same size, because the loops run to the bounds of the first.
  SDL_Surface* ra = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_Surface* rb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
  int largest = 0;
  for (int y = 0; y < ra->h; ++y) {
    const auto* pa = static_cast<const std::uint8_t*>(ra->pixels) + y * ra->pitch;
    const auto* pb = static_cast<const std::uint8_t*>(rb->pixels) + y * rb->pitch;
    for (int i = 0; i < ra->w * 4; ++i) largest = std::max(largest, std::abs(pa[i] - pb[i]));
  }
  SDL_FreeSurface(ra);
  SDL_FreeSurface(rb);
  return largest;
}

// Puts the scale attribute first in the root. The text must begin with the four characters of the
// svg tag opening, which substr(4) drops.
std::string Marked(const std::string& svg, const char* scale) {
  return "<svg " + std::string(render::kReducedRasterAttribute) + "=\"" + scale + "\"" + svg.substr(4);
}

// A soft gradient rasterised at half size and stretched up looks as the full raster does; a
// sharp edge would not (which is why only soft pictures may ask for it), and shows that the
// reduced raster was really used.
TEST(SvgRaster, ReducedRasterOfASoftPictureMatchesTheFullOne) {
  // The last piece uses the svg delimiter because the fill value contains a bracket followed by a
  // quote, which would end a plain raw string.
  const std::string soft =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100"><defs>)"
      R"(<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="100">)"
      R"(<stop offset="0" stop-color="#a8dcf3" stop-opacity="0.55"/><stop offset="1" stop-color="#5fa6d6" stop-opacity="0.8"/>)"
      R"svg(</linearGradient></defs><rect x="0" y="0" width="100" height="100" fill="url(#g)"/></svg>)svg";
  // The white line is 0.9 pixels wide at the full 90 columns, but about 0.45 at half size, so it
  // loses much of its brightness.
  const std::string sharp =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
      R"(<rect x="0" y="0" width="100" height="100" fill="#000000"/>)"
      R"(<rect x="50" y="0" width="1" height="100" fill="#ffffff"/></svg>)";
  const PixelSize size{90, 160};
  std::string error;
  struct Pair {
    const std::string& svg;
    bool close;
  };
  for (const Pair& pair : {Pair{soft, true}, Pair{sharp, false}}) {
    SDL_Surface* full = render::RasterizeSvgAt(pair.svg, {100, 100}, size, error);
    SDL_Surface* reduced = render::RasterizeSvgAt(Marked(pair.svg, "0.5"), {100, 100}, size, error);
    ASSERT_NE(full, nullptr) << error;
    ASSERT_NE(reduced, nullptr) << error;
    // The reduced raster must come back already stretched to the asked size.
    EXPECT_EQ(reduced->w, size.width);
    EXPECT_EQ(reduced->h, size.height);
    if (pair.close) {
      EXPECT_LE(LargestDifference(full, reduced), 3);
    } else {
      EXPECT_GT(LargestDifference(full, reduced), 40);
    }
    SDL_FreeSurface(full);
    SDL_FreeSurface(reduced);
  }
}

}  // namespace
