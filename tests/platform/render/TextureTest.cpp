/*
 * Checks how a texture takes its pixels from an SDL surface or a raw buffer, and when it answers
 * alpha queries. A small picture goes through surfaces that differ in format and in who owns the
 * memory, and the stored bytes are compared with the source. The handed pointer tells the outcome:
 * it becomes null when the texture took the surface, otherwise the caller still has to free it.
 */
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "RenderTestSupport.h"
#include "platform/render/Device.h"

namespace {

using namespace render_test;

constexpr int kWidth = 5, kHeight = 3;

// Texels that all differ, some of them see-through, as RGBA bytes.
std::vector<std::uint8_t> Texels() {
  // The largest channel values are 160 and 140, so nothing wraps around in a byte. The
  // half-transparent middle column keeps the picture from being opaque.
  return MakePixels(kWidth, kHeight, [](int x, int y) {
    return Rgba{static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 70), static_cast<std::uint8_t>(x + y),
                static_cast<std::uint8_t>(x == 2 ? 128 : 255)};
  });
}

struct TakeCase {
  const char* name;
  // Makes the surface handed over from the texels (kept alive by the test).
  std::function<SDL_Surface*(std::vector<std::uint8_t>&)> make;
  bool taken;
};

class RenderTextureTaken : public ::testing::TestWithParam<TakeCase> {};

// A device that draws on the CPU takes a surface it can use as it stands instead of copying
// it; any other it copies. Either way the texture holds the same picture.
TEST_P(RenderTextureTaken, HoldsThePictureWhetherTakenOrCopied) {
  auto device = Headless(8, 8);
  std::vector<std::uint8_t> texels = Texels();
  // Copied beforehand because the surface may point straight into the texels.
  const std::vector<std::uint8_t> expected = texels;
  SDL_Surface* surface = GetParam().make(texels);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Surface* handed = surface;
  auto texture = render::Texture::FromSurfaceTaken(*device, handed, {kWidth, kHeight});
  ASSERT_TRUE(texture);
  EXPECT_EQ(handed == nullptr, GetParam().taken);
  // Frees the surface only if it was left with the test; SDL ignores null.
  SDL_FreeSurface(handed);
  ASSERT_NE(texture->Pixels(), nullptr);
  // The expected bytes are RGBA, so a BGRA surface passes only if it was converted.
  EXPECT_EQ(std::memcmp(texture->Pixels(), expected.data(), expected.size()), 0);
  EXPECT_FALSE(texture->Opaque());
  float alpha = 0;
  ASSERT_FALSE(texture->ReadAlpha(0.5f, 0.5f, alpha)) << "no pixels were asked for";
}

// The view borrows the texels, while the conversion allocates memory of its own, so freeing the
// view leaves the copy intact. A failure returns null, which the test reports.
SDL_Surface* OwnedCopy(std::vector<std::uint8_t>& texels, Uint32 format) {
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(texels.data(), kWidth, kHeight, 32, kWidth * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* copy = view ? SDL_ConvertSurfaceFormat(view, format, 0) : nullptr;
  SDL_FreeSurface(view);
  return copy;
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, RenderTextureTaken,
    ::testing::Values(
        TakeCase{"OwnRgba", [](std::vector<std::uint8_t>& t) { return OwnedCopy(t, SDL_PIXELFORMAT_RGBA32); }, true},
        TakeCase{"OtherFormat", [](std::vector<std::uint8_t>& t) { return OwnedCopy(t, SDL_PIXELFORMAT_BGRA32); },
                 false},
        TakeCase{"SomeoneElsesMemory",
                 [](std::vector<std::uint8_t>& t) {
                   return SDL_CreateRGBSurfaceWithFormatFrom(t.data(), kWidth, kHeight, 32, kWidth * 4,
                                                             SDL_PIXELFORMAT_RGBA32);
                 },
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderTexture, KeptPixelsAnswerAlphaQueries) {
  auto device = Headless(8, 8);
  std::vector<std::uint8_t> texels = Texels();
  auto texture = render::Texture::FromPixels(*device, kWidth, kHeight, texels.data(), true);
  ASSERT_TRUE(texture);
  float alpha = 0;
  // With 5 columns, u = 0.5 gives 2.5, which is column 2 with alpha 128; u = 0.1 below gives
  // column 0, which is opaque.
  ASSERT_TRUE(texture->ReadAlpha(0.5f, 0.5f, alpha));
  EXPECT_NEAR(alpha, 128 / 255.f, 1e-6);
  ASSERT_TRUE(texture->ReadAlpha(0.1f, 0.9f, alpha));
  EXPECT_FLOAT_EQ(alpha, 1.f);
}

}  // namespace
