/*
 * Checks the texture cache that loads SVG and PNG files, and the parser that reads a picture's
 * size from the SVG root tag. The cache tests write small files into a temporary folder, load them
 * through a headless device and compare texture identity, sizes, pixels and logged errors. SVG
 * textures are told apart by scale, while a PNG gives one texture whatever the scale. The parser
 * tests need no device and run on strings alone.
 */
#include "platform/render/TextureCache.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include "RenderTestSupport.h"
#include "platform/render/ImageFile.h"

namespace {

using namespace render_test;
using render::TextureCache;
using render::TextureLoadOptions;

// 20 x 10: the left half opaque red, the right half empty.
constexpr const char* kHalfSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
    R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)";

class RenderTextureCache : public ::testing::Test {
 protected:
  void SetUp() override {
    device = Headless(32, 32);
    svg = dir.Write("half.svg", kHalfSvg);
    // A 3 x 2 PNG made here, written through SDL2_image.
    const auto pixels = MakePixels(3, 2, [](int x, int) { return x == 0 ? kRed : kBlue; });
    // SDL borrows these pixels instead of copying them, so they must outlive the surface. The
    // pitch is 3 pixels of 4 bytes, 12 in all. The cast is needed because SDL takes a writable
    // pointer, though saving only reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data()), 3, 2, 32, 12,
                                                              SDL_PIXELFORMAT_RGBA32);
    png = (dir.path() / "small.png").string();
    ASSERT_EQ(IMG_SavePNG(surface, png.c_str()), 0);
    SDL_FreeSurface(surface);
  }
  TempDir dir;
  std::unique_ptr<render::Device> device;
  std::string svg, png;
};

TEST_F(RenderTextureCache, SamePathAndScaleGiveTheSameTexture) {
  TextureCache& cache = device->Textures();
  const auto first = cache.Load(svg, 1.f);
  ASSERT_TRUE(first);
  EXPECT_EQ(cache.Load(svg, 1.f), first);
  EXPECT_EQ(cache.Load(svg), first);  // the headless density is 1
  const auto doubled = cache.Load(svg, 2.f);
  ASSERT_TRUE(doubled);
  EXPECT_NE(doubled, first);
  // The scale 1 and the omitted scale share an entry, and the scale 2 adds the second.
  EXPECT_EQ(cache.Count(), 2u);
}

TEST_F(RenderTextureCache, SvgIsRasterisedAtItsNaturalSizeTimesTheScale) {
  struct Case {
    float scale;
    render::PixelSize raster;
  };
  // The natural size stays 20 x 10 in every case and only the raster follows the scale: 1.5 gives
  // 30 x 15.
  for (const Case c : {Case{1, {20, 10}}, Case{2, {40, 20}}, Case{1.5f, {30, 15}}}) {
    SCOPED_TRACE(c.scale);
    const auto texture = device->Textures().Load(svg, c.scale);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->NaturalSize(), (Vector2{20, 10}));
    EXPECT_EQ(texture->RasterSize(), c.raster);
  }
}

TEST_F(RenderTextureCache, SvgWithoutADeclaredSizeTakesTheSizeItsShapesSpan) {
  const std::string sizeless = dir.Write(
      "sizeless.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect x="0" y="0" width="12" height="6"/></svg>)");
  const auto one = device->Textures().Load(sizeless, 1.f);
  const auto two = device->Textures().Load(sizeless, 2.f);
  ASSERT_TRUE(one);
  ASSERT_TRUE(two);
  EXPECT_GT(one->NaturalSize().x, 0.f);
  // The scale may change the raster but not the natural size, or a layout based on it would shift
  // with the density.
  EXPECT_EQ(two->NaturalSize(), one->NaturalSize());
  EXPECT_EQ(two->RasterSize().width, 2 * one->RasterSize().width);
  EXPECT_EQ(two->RasterSize().height, 2 * one->RasterSize().height);
}

TEST_F(RenderTextureCache, PngKeepsItsPixelsAndIgnoresTheScale) {
  const auto texture = device->Textures().Load(png, 1.f);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->NaturalSize(), (Vector2{3, 2}));
  EXPECT_EQ(texture->RasterSize(), (render::PixelSize{3, 2}));
  EXPECT_EQ(device->Textures().Load(png, 2.f), texture);

  device->BeginFrame({0, 0, 0, 1});
  // The 3 x 2 picture is stretched ten times, so each texel covers 10 x 10 pixels: column 3 lies
  // in the red texel and column 25 in the last blue one, both away from the seams.
  const auto quad = RectCorners(0, 0, 30, 20);
  device->DrawQuad(texture.get(), quad.data(), render::UvRect::Full(), {1, 1, 1, 1});
  const auto shot = device->ReadPixels();
  EXPECT_EQ(PixelAt(shot, 3, 10), kRed);
  EXPECT_EQ(PixelAt(shot, 25, 10), kBlue);
}

TEST_F(RenderTextureCache, MissingOrBrokenFileLogsOnceAndGivesNull) {
  const std::string broken = dir.Write("broken.svg", "this is not a picture");
  // The first four bytes match a real PNG signature, but the rest does not.
  const std::string brokenPng = dir.Write("broken.png", "\x89PNG but not really");
  for (const std::string& path : {(dir.path() / "missing.svg").string(), broken, brokenPng}) {
    SCOPED_TRACE(path);
    // A new recorder for each path, so the count covers just the two loads below. The second load
    // must return null without logging again.
    LogRecorder log;
    EXPECT_EQ(device->Textures().Load(path, 1.f), nullptr);
    EXPECT_EQ(device->Textures().Load(path, 1.f), nullptr);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.lines[0].text.find(path), std::string::npos);
  }
  // Failed loads must not show up as cached textures.
  EXPECT_EQ(device->Textures().Count(), 0u);
}

TEST_F(RenderTextureCache, KeptPixelsAnswerAlphaQueries) {
  const auto plain = device->Textures().Load(svg, 2.f);
  ASSERT_TRUE(plain);
  float alpha = -1;
  // False means that no pixels were kept, which is different from a transparent spot: that returns
  // true with alpha 0.
  EXPECT_FALSE(plain->ReadAlpha(0.25f, 0.5f, alpha));

  // Asking again with the option adds the copy to the same texture.
  const auto kept = device->Textures().Load(svg, 2.f, TextureLoadOptions{true});
  EXPECT_EQ(kept, plain);
  ASSERT_TRUE(kept->HasPixels());
  struct Probe {
    float u, v, alpha;
  };
  // At scale 2 the raster is 40 wide, so u = 0.25 falls on column 10 in the red half and 0.75 on
  // column 30 in the empty half. Points outside 0 to 1 still succeed and read as alpha 0.
  for (const Probe p : {Probe{0.25f, 0.5f, 1}, Probe{0.75f, 0.5f, 0}, Probe{0.f, 0.f, 1}, Probe{1.f, 1.f, 0},
                        Probe{-0.1f, 0.5f, 0}, Probe{0.25f, 1.5f, 0}}) {
    SCOPED_TRACE(std::to_string(p.u) + "," + std::to_string(p.v));
    ASSERT_TRUE(kept->ReadAlpha(p.u, p.v, alpha));
    EXPECT_NEAR(alpha, p.alpha, 0.01f);
  }
}

TEST_F(RenderTextureCache, ClearForgetsEntriesButHeldTexturesStayUsable) {
  const auto texture = device->Textures().Load(svg, 1.f);
  ASSERT_TRUE(texture);
  device->Textures().Clear();
  EXPECT_EQ(device->Textures().Count(), 0u);
  // The old texture is still held, so a new one cannot reuse its address and the comparison is
  // reliable.
  EXPECT_NE(device->Textures().Load(svg, 1.f), texture);
  EXPECT_NE(texture->Handle(), nullptr);
}

TEST(RenderSvgSize, ReadsWidthHeightOrViewBox) {
  struct Case {
    const char* svg;
    bool ok;
    Vector2 size;
  };
  // A width and height win over the viewBox when both are usable; percentages are not, so 50%
  // falls back to 40 x 30. Units such as px, single quotes and commas between the numbers are
  // accepted.
  const Case cases[] = {
      {R"(<svg width="128" height="96" viewBox="0 0 10 10">)", true, {128, 96}},
      {R"(<?xml version="1.0"?><svg xmlns="x" width='64px' height='32px'>)", true, {64, 32}},
      {R"(<svg viewBox="0,0,300,200">)", true, {300, 200}},
      {R"(<svg width="50%" height="50%" viewBox="0 0 40 30">)", true, {40, 30}},
      {R"(<svg stroke-width="3" viewBox="0 0 8 4">)", true, {8, 4}},  // not the width attribute
      {R"(<svg>)", false, {}},
      {"no svg here", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.svg);
    Vector2 size;
    ASSERT_EQ(render::ParseSvgSize(c.svg, size), c.ok);
    if (c.ok) {
      EXPECT_EQ(size, c.size);
    }
  }
}

}  // namespace

namespace {

// Sizes no sprite can have, written the ways a damaged or hostile file writes them, and a root
// tag far longer than any picture's: each is refused, none throws or runs out of stack.
TEST(RenderSvgSize, UnusableSizesAreRefusedWithoutThrowing) {
  const std::string hugeTag = "<svg " + std::string(200000, ' ') + "width=\"10\" height=\"20\">";
  const std::string longAttribute = "<svg data-x=\"" + std::string(200000, 'x') + "\" viewBox=\"0 0 5 6\">";
  struct Case {
    std::string svg;
    bool ok;
    Vector2 size;
  };
  // The number 1e39 is beyond the range of a float and 1e400 beyond that of a double. A side of
  // 16384 is accepted and 20000 refused. Unusable attributes do not rule out a good viewBox, as
  // the 12 x 8 case shows.
  const Case cases[] = {
      {R"(<svg width="." height=".">)", false, {}},
      {R"(<svg width="123456789012345678901234567890123456789012345" height="5">)", false, {}},
      {R"(<svg width="0.0000000000000000000000000000000000000000000001" height="5">)", false, {}},
      {R"(<svg width="1e39" height="5">)", false, {}},
      {R"(<svg width="inf" height="nan">)", false, {}},
      {R"(<svg width="-5" height="5">)", false, {}},
      {R"(<svg viewBox="0 0 1e400 10">)", false, {}},
      {R"(<svg viewBox="0 0 20000 10">)", false, {}},
      {R"(<svg width="." height="." viewBox="0 0 12 8">)", true, {12, 8}},
      {R"(<svg width="16384" height="0.01">)", true, {16384, 0.01f}},
      {R"(<svg width="10" height="20)", false, {}},  // the tag never ends
      {hugeTag, true, {10, 20}},
      {longAttribute, true, {5, 6}},
  };
  for (const Case& c : cases) {
    // Cut to 80 characters so that a failure does not print a tag of 200,000.
    SCOPED_TRACE(c.svg.substr(0, 80));
    Vector2 size;
    bool ok = false;
    ASSERT_NO_THROW(ok = render::ParseSvgSize(c.svg, size));
    EXPECT_EQ(ok, c.ok);
    if (ok && c.ok) {
      EXPECT_EQ(size, c.size);
    }
  }
}

}  // namespace
