/*
 * Draws small frames through render::Device and compares the pixels read back, or the counts in
 * Stats, with what the geometry gives. The usual path is to make a device, open a frame with
 * BeginFrame, hand it quads with a texture, tint and perhaps a ClipStack, then call ReadPixels,
 * which must include quads still pending in a batch. Pixels count from the top left, and a
 * rectangle covers its left and top edges but not its right and bottom ones. The window tests at
 * the end run once for each drawing mode and also compare what the window's renderer holds after
 * EndFrame.
 */
#include "platform/render/Device.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include "RenderTestSupport.h"

namespace {

using namespace render_test;
using render::ClipStack;
using render::PixelBuffer;
using render::UvRect;

// Opaque black, which reads back as kBlack, so CountDrawn(shot, kBlack) counts the pixels that a
// drawing changed.
constexpr Color kClearColour{0, 0, 0, 1};

// The two sides differ so that a swapped width and height would show. The frame is cleared to
// blue, not black, so a buffer that was merely zeroed cannot pass.
TEST(RenderDevice, HeadlessHasItsSizeAndClearsToTheColour) {
  auto device = Headless(40, 30);
  ASSERT_TRUE(device);
  EXPECT_TRUE(device->IsHeadless());
  EXPECT_EQ(device->Size(), (render::PixelSize{40, 30}));
  EXPECT_FLOAT_EQ(device->PixelDensity(), 1.f);
  device->BeginFrame({0, 0, 1, 1});
  const PixelBuffer shot = device->ReadPixels();
  ASSERT_EQ(shot.width, 40);
  ASSERT_EQ(shot.height, 30);
  EXPECT_EQ(shot.rgba.size(), 40u * 30u * 4u);
  EXPECT_EQ(PixelAt(shot, 0, 0), kBlue);
  // The last valid pixel of a 40 x 30 frame; together with (0, 0) it shows that the clear reached
  // both ends of the buffer.
  EXPECT_EQ(PixelAt(shot, 39, 29), kBlue);
}

// One zero side is enough to refuse the size. The failure comes back as a null pointer with
// exactly one error line.
TEST(RenderDevice, BadHeadlessSizeGivesNullWithALogLine) {
  LogRecorder log;
  EXPECT_EQ(render::Device::CreateHeadless(0, 10), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(RenderDevice, ColouredQuadCoversExactlyItsPixels) {
  auto device = Headless(32, 32);
  device->BeginFrame(kClearColour);
  // The right edge is 10 + 8 = 18 and the bottom edge 5 + 12 = 17, and neither is drawn. Scanning
  // the whole frame catches a quad that is one pixel too wide as well as one too narrow.
  const auto corners = RectCorners(10, 5, 8, 12);  // columns 10..17, rows 5..16
  device->DrawQuad(nullptr, corners.data(), UvRect::Full(), {1, 0, 0, 1});
  const PixelBuffer shot = device->ReadPixels();
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const bool inside = x >= 10 && x < 18 && y >= 5 && y < 17;
      ASSERT_EQ(PixelAt(shot, x, y), inside ? kRed : kBlack) << "pixel " << x << "," << y;
    }
  }
}

TEST(RenderDevice, TintMultipliesTheTextureAndUvCornersFollowTheQuadOrder) {
  auto device = Headless(8, 8);
  // 2 x 2 texture: top row red, green; bottom row blue, white.
  const auto pixels = MakePixels(2, 2, [](int x, int y) {
    // Indexed by row first, so the table reads like the picture.
    const Rgba colours[2][2] = {{kRed, kGreen}, {kBlue, kWhite}};
    return colours[y][x];
  });
  auto texture = render::Texture::FromPixels(*device, 2, 2, pixels.data());
  ASSERT_TRUE(texture);
  device->BeginFrame(kClearColour);
  // The 2 x 2 picture fills 8 x 8 pixels, so each texel covers a 4 x 4 block. The samples at 1 and
  // 6 lie inside the blocks, away from the seams at 4.
  const auto corners = RectCorners(0, 0, 8, 8);
  device->DrawQuad(texture.get(), corners.data(), UvRect::Full(), {1, 1, 1, 1});
  PixelBuffer shot = device->ReadPixels();
  EXPECT_EQ(PixelAt(shot, 1, 1), kRed);    // top-left of the picture at the top-left corner
  EXPECT_EQ(PixelAt(shot, 6, 1), kGreen);
  EXPECT_EQ(PixelAt(shot, 1, 6), kBlue);
  EXPECT_EQ(PixelAt(shot, 6, 6), kWhite);

  // Mirrored horizontally by swapping u, and tinted half-grey.
  device->BeginFrame(kClearColour);
  // The left edge now takes u = 1 and the right edge u = 0, so the top row reads green, red and
  // the bottom row white, blue. The tint halves each colour channel: 255 x 0.5 = 127.5, hence 128
  // with a tolerance of 2 for rounding.
  device->DrawQuad(texture.get(), corners.data(), UvRect{1, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 1});
  device->ReadPixels(shot);
  const Rgba topLeft = PixelAt(shot, 1, 1), bottomRight = PixelAt(shot, 6, 6);
  EXPECT_EQ(topLeft[0], 0);
  EXPECT_NEAR(topLeft[1], 128, 2);  // green, halved
  EXPECT_NEAR(bottomRight[0], 0, 0);
  EXPECT_NEAR(bottomRight[2], 128, 2);  // blue, halved
}

TEST(RenderDevice, TransparentTintAndHalfAlphaBlend) {
  auto device = Headless(8, 8);
  device->BeginFrame({0, 0, 1, 1});
  const auto corners = RectCorners(0, 0, 8, 8);
  device->DrawQuad(nullptr, corners.data(), UvRect::Full(), {1, 0, 0, 0});
  // A quad with zero tint alpha is dropped before it is counted. This has to be read before the
  // next DrawQuad, which does count.
  EXPECT_EQ(device->Stats().polygons, 0);
  device->DrawQuad(nullptr, corners.data(), UvRect::Full(), {1, 0, 0, 0.5f});
  // Half red over the blue clear gives 255 x 0.5 in both channels, about 128 red and 127 blue. Had
  // the dropped quad left red behind, blue would fall short.
  const Rgba mixed = PixelAt(device->ReadPixels(), 4, 4);
  EXPECT_NEAR(mixed[0], 128, 2);
  EXPECT_NEAR(mixed[2], 127, 2);
}

// The clear is left out only when the first drawing hides every pixel; a see-through picture
// over the whole frame, or an opaque one over part of it, still shows the clear colour.
TEST(RenderDevice, FirstDrawingReplacesTheClearOnlyWhereItHidesIt) {
  auto device = Headless(8, 8);
  const auto opaque = MakePixels(2, 2, [](int, int) { return kRed; });
  const auto seeThrough = MakePixels(2, 2, [](int, int) { return Rgba{255, 0, 0, 0}; });
  auto solid = render::Texture::FromPixels(*device, 2, 2, opaque.data());
  auto clear = render::Texture::FromPixels(*device, 2, 2, seeThrough.data());
  ASSERT_TRUE(solid && clear);
  EXPECT_TRUE(solid->Opaque());
  EXPECT_FALSE(clear->Opaque());
  const auto whole = RectCorners(0, 0, 8, 8), half = RectCorners(0, 0, 4, 8);
  struct Case {
    const render::Texture* texture;
    const std::array<Vector2, 4>* corners;
    Color tint;
    Rgba atRight;  // pixel (6, 4)
  };
  // Sampled at (6, 4), which the half-width quad (columns 0 to 3) does not reach. The last case
  // has an opaque picture over the whole frame but a tint alpha of 0, so the texture's own opacity
  // is not enough to replace the clear.
  for (const Case& c : {Case{solid.get(), &whole, {1, 1, 1, 1}, kRed}, Case{clear.get(), &whole, {1, 1, 1, 1}, kBlue},
                        Case{solid.get(), &half, {1, 1, 1, 1}, kBlue}, Case{solid.get(), &whole, {1, 1, 1, 0.f}, kBlue}}) {
    device->BeginFrame({1, 1, 0, 1});  // yellow: what the last frame left
    device->DrawQuad(nullptr, whole.data(), UvRect::Full(), {1, 1, 0, 1});
    // Ending the frame leaves yellow behind for the next one. If the blue clear were left out
    // wrongly, pixel (6, 4) would still be yellow, which matches no expected colour.
    device->EndFrame();
    device->BeginFrame({0, 0, 1, 1});
    device->DrawQuad(c.texture, c.corners->data(), UvRect::Full(), c.tint);
    EXPECT_EQ(PixelAt(device->ReadPixels(), 6, 4), c.atRight);
  }
}

// The replacement differs from the first picture in both colour and alpha. Red in the result would
// mean old pixels, and green would mean the new alpha was ignored.
TEST(RenderDevice, UpdatedPictureDrawsItsNewPixelsAndTransparency) {
  auto device = Headless(4, 4);
  const auto red = MakePixels(2, 2, [](int, int) { return kRed; });
  const auto clearGreen = MakePixels(2, 2, [](int, int) { return Rgba{0, 255, 0, 0}; });
  auto texture = render::Texture::FromPixels(*device, 2, 2, red.data());
  ASSERT_TRUE(texture);
  ASSERT_TRUE(texture->Update(clearGreen.data()));
  // Opaque() has to follow the new pixels, since a picture that still counted as opaque could be
  // taken to hide the clear.
  EXPECT_FALSE(texture->Opaque());
  device->BeginFrame(kClearColour);
  const auto corners = RectCorners(0, 0, 4, 4);
  device->DrawQuad(texture.get(), corners.data(), UvRect::Full(), {1, 1, 1, 1});
  EXPECT_EQ(PixelAt(device->ReadPixels(), 1, 1), kBlack);
}

// A device that draws on the CPU makes a picture's renderer texture only when asked for it
// (as a window that falls back to its renderer does); it then holds the picture as it stands,
// updates made before included.
TEST(RenderDevice, RendererTextureMadeOnRequestHoldsTheLatestPixels) {
  // The device is exactly as large as the picture, so the copy below, with no source or target
  // rectangle, puts each texel on one pixel.
  auto device = Headless(2, 1);
  const auto red = MakePixels(2, 1, [](int, int) { return kRed; });
  const auto greenBlue = MakePixels(2, 1, [](int x, int) { return x == 0 ? kGreen : kBlue; });
  auto texture = render::Texture::FromPixels(*device, 2, 1, red.data());
  ASSERT_TRUE(texture);
  ASSERT_TRUE(texture->Update(greenBlue.data()));
  SDL_Texture* handle = texture->Handle();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(texture->Handle(), handle) << "made once";
  int width = 0, height = 0;
  ASSERT_EQ(SDL_QueryTexture(handle, nullptr, nullptr, &width, &height), 0);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 1);
  // The headless renderer draws into the device's own frame: copy the texture onto it.
  ASSERT_EQ(SDL_RenderCopy(device->Renderer(), handle, nullptr, nullptr), 0);
  // SDL may queue render commands. The copy was made directly on the renderer, so it is flushed
  // here before the device reads its frame.
  SDL_RenderFlush(device->Renderer());
  const PixelBuffer shot = device->ReadPixels();
  EXPECT_EQ(PixelAt(shot, 0, 0), kGreen);
  EXPECT_EQ(PixelAt(shot, 1, 0), kBlue);
}

TEST(RenderDevice, RotatedClipCutsAFullScreenQuad) {
  auto device = Headless(100, 100);
  device->BeginFrame(kClearColour);
  ClipStack clip;
  // The bar reaches 30 pixels from the centre along its length and 10 across it. (65, 65) and (65,
  // 35) are both about 21 pixels away, so the first is inside and the second outside. The turned
  // bar's upright bounding box spans roughly 22 to 78 on both axes, so clipping to that box alone
  // would wrongly draw (65, 35).
  const auto mask = RotatedCorners({50, 50}, 60, 20, 45);  // a bar along the main diagonal
  clip.Push(mask.data());
  const auto screen = RectCorners(0, 0, 100, 100);
  device->DrawQuad(nullptr, screen.data(), UvRect::Full(), {0, 1, 0, 1}, clip);
  const PixelBuffer shot = device->ReadPixels();
  EXPECT_EQ(PixelAt(shot, 50, 50), kGreen);  // centre
  EXPECT_EQ(PixelAt(shot, 65, 65), kGreen);  // along the bar
  EXPECT_EQ(PixelAt(shot, 35, 35), kGreen);
  EXPECT_EQ(PixelAt(shot, 65, 35), kBlack);  // across the bar, inside its unrotated box
  EXPECT_EQ(PixelAt(shot, 35, 65), kBlack);
  EXPECT_EQ(PixelAt(shot, 5, 5), kBlack);
  // The bar's area (60 x 20) is what was drawn, give or take its rasterised edges.
  EXPECT_NEAR(CountDrawn(shot, kBlack), 1200, 80);
}

// The first mask keeps columns 0 to 59 and the second rows 40 to 99, so 60 x 60 pixels remain. The
// edges fall on whole pixels, which is why the counts are exact here, unlike for a rotated mask.
TEST(RenderDevice, NestedClipsIntersect) {
  auto device = Headless(100, 100);
  device->BeginFrame(kClearColour);
  ClipStack clip;
  const auto left = RectCorners(0, 0, 60, 100);
  const auto lower = RectCorners(0, 40, 100, 60);
  clip.Push(left.data());
  clip.Push(lower.data());
  const auto screen = RectCorners(0, 0, 100, 100);
  device->DrawQuad(nullptr, screen.data(), UvRect::Full(), {1, 0, 0, 1}, clip);
  const PixelBuffer shot = device->ReadPixels();
  EXPECT_EQ(PixelAt(shot, 30, 70), kRed);    // in both
  EXPECT_EQ(PixelAt(shot, 30, 20), kBlack);  // only in the first
  EXPECT_EQ(PixelAt(shot, 80, 70), kBlack);  // only in the second
  EXPECT_EQ(CountDrawn(shot, kBlack), 60 * 60);

  // After popping the inner one, only the outer cuts.
  clip.Pop();
  device->BeginFrame(kClearColour);
  device->DrawQuad(nullptr, screen.data(), UvRect::Full(), {1, 0, 0, 1}, clip);
  EXPECT_EQ(CountDrawn(device->ReadPixels(), kBlack), 60 * 100);
}

// A quad that is clipped away still counts as one polygon, and as culled, but yields no triangles.
// One device serves all the cases, so counts of 1 on each pass also show that BeginFrame starts
// the statistics afresh.
TEST(RenderDevice, ClipThatLeavesNothingDrawsNothing) {
  struct Case {
    const char* name;
    std::array<Vector2, 4> mask;
  };
  const Case cases[] = {
      {"disjoint", RectCorners(70, 70, 10, 10)},
      {"zero width", RectCorners(10, 10, 0, 20)},
      {"all corners on one point", {Vector2{5, 5}, Vector2{5, 5}, Vector2{5, 5}, Vector2{5, 5}}},
  };
  auto device = Headless(100, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    device->BeginFrame(kClearColour);
    ClipStack clip;
    clip.Push(c.mask.data());
    // Ends at 50, well short of the disjoint mask, which starts at 70. The other two masks lie
    // within the quad but have no area.
    const auto quad = RectCorners(0, 0, 50, 50);
    device->DrawQuad(nullptr, quad.data(), UvRect::Full(), {1, 1, 1, 1}, clip);
    EXPECT_EQ(device->Stats().polygons, 1);
    EXPECT_EQ(device->Stats().culled, 1);
    EXPECT_EQ(device->Stats().triangles, 0);
    EXPECT_EQ(CountDrawn(device->ReadPixels(), kBlack), 0);
  }
}

TEST(RenderDevice, SameTexturePolygonsShareOneBatch) {
  auto device = Headless(40, 40);
  const auto white = MakePixels(1, 1, [](int, int) { return kWhite; });
  auto a = render::Texture::FromPixels(*device, 1, 1, white.data());
  // Same pixels as the first texture but a separate object: batches are split by texture, not by
  // content.
  auto b = render::Texture::FromPixels(*device, 1, 1, white.data());
  device->BeginFrame(kClearColour);
  for (int i = 0; i < 3; ++i) {
    const auto quad = RectCorners(i * 10.f, 0, 5, 5);
    device->DrawQuad(a.get(), quad.data(), UvRect::Full(), {1, 1, 1, 1});
  }
  const auto other = RectCorners(0, 20, 5, 5);
  device->DrawQuad(b.get(), other.data(), UvRect::Full(), {1, 1, 1, 1});
  // Ends the frame before the counts are read, so that the last batch, which no later quad pushes
  // out, is included. Four quads of two triangles each give 8, and the three that share a texture
  // make one batch.
  device->EndFrame();
  EXPECT_EQ(device->Stats().batches, 2);
  EXPECT_EQ(device->Stats().triangles, 8);
}

// The caller may free a texture straight after drawing with it. The quad must still appear, so the
// pending batch cannot be left pointing at the freed texture.
TEST(RenderDevice, TextureDestroyedMidFrameIsDrawnFirst) {
  auto device = Headless(10, 10);
  const auto red = MakePixels(1, 1, [](int, int) { return kRed; });
  auto texture = render::Texture::FromPixels(*device, 1, 1, red.data());
  device->BeginFrame(kClearColour);
  const auto quad = RectCorners(0, 0, 10, 10);
  device->DrawQuad(texture.get(), quad.data(), UvRect::Full(), {1, 1, 1, 1});
  texture.reset();  // still pending in the batch
  EXPECT_EQ(PixelAt(device->ReadPixels(), 5, 5), kRed);
}

TEST(RenderDevice, TextureOutlivingItsDeviceIsHarmless) {
  auto device = Headless(10, 10);
  const auto red = MakePixels(1, 1, [](int, int) { return kRed; });
  auto texture = render::Texture::FromPixels(*device, 1, 1, red.data());
  device.reset();
  // The size must be answered from the texture itself, as the device is already gone.
  EXPECT_EQ(texture->RasterSize(), (render::PixelSize{1, 1}));
  texture.reset();  // must not touch the freed renderer (the sanitizer build watches this)
}

TEST(RenderDevice, ScreenshotWritesAPngOfTheFrame) {
  TempDir dir;
  auto device = Headless(16, 8);
  device->BeginFrame({0, 1, 0, 1});
  const std::string path = (dir.path() / "shot.png").string();
  ASSERT_TRUE(device->SaveScreenshot(path));
  SDL_Surface* read = IMG_Load(path.c_str());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->w, 16);
  EXPECT_EQ(read->h, 8);
  // The loaded surface may have another pixel layout. RGBA32 fixes the byte order as R, G, B, A on
  // any machine, so the first four bytes are the top-left pixel.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
  const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels);
  EXPECT_EQ((Rgba{p[0], p[1], p[2], p[3]}), kGreen);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(read);
}

TEST(RenderDevice, ScreenshotToAMissingFolderFailsWithOneErrorLine) {
  TempDir dir;
  auto device = Headless(4, 4);
  device->BeginFrame(kClearColour);
  // Created after the device, so only lines from the screenshot are counted.
  LogRecorder log;
  EXPECT_FALSE(device->SaveScreenshot((dir.path() / "no" / "such" / "shot.png").string()));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// A window (on SDL's dummy video driver under CTest), drawn each way it can be: the same
// drawing path, and the same picture, whether the frame is drawn on the CPU or by the renderer.
class TestWindow {
 public:
  // On failure the window stays null and SDL's message is copied at once, before a later SDL call
  // can replace it. Tests check get() and skip with that reason, so a machine without a video
  // driver does not fail them.
  TestWindow(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      skip_ = std::string("no video driver: ") + SDL_GetError();
      return;
    }
    window_ = SDL_CreateWindow("render test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (!window_) skip_ = std::string("no window: ") + SDL_GetError();
  }
  // The window goes before the video subsystem it belongs to. After a failed SDL_InitSubSystem
  // there is neither a window nor a subsystem reference to give back.
  ~TestWindow() {
    if (window_) SDL_DestroyWindow(window_);
    if (skip_.empty() || window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* get() const { return window_; }
  const std::string& skipReason() const { return skip_; }

 private:
  SDL_Window* window_ = nullptr;
  std::string skip_;
};

struct WindowCase {
  const char* name;
  render::WindowDrawing drawing;
  bool onCpu;  // on the dummy driver the renderer is SDL's software one
};

class WindowDevice : public ::testing::TestWithParam<WindowCase> {};

// What the window shows once the frame is shown, read back from its renderer as RGBA (the
// dummy driver's window keeps its pixels as B, G, R, X, as most displays do).
PixelBuffer Shown(render::Device& device) {
  PixelBuffer out;
  const render::PixelSize size = device.Size();
  out.width = size.width;
  out.height = size.height;
  // Four bytes a pixel with no padding between rows, matching the pitch of width * 4 passed below.
  out.rgba.resize(static_cast<std::size_t>(size.width) * size.height * 4);
  // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and so
  // work only in void functions.
  EXPECT_EQ(SDL_RenderReadPixels(device.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), size.width * 4), 0)
      << SDL_GetError();
  return out;
}

TEST_P(WindowDevice, DrawsColoursAndPicturesThroughTheSamePath) {
  // Declared before the device, so it is destroyed after it: the device never outlives the window
  // it draws to.
  TestWindow window(24, 24);
  if (!window.get()) GTEST_SKIP() << window.skipReason();
  auto device = render::Device::CreateForWindow(window.get(), GetParam().drawing);
  ASSERT_TRUE(device);
  EXPECT_FALSE(device->IsHeadless());
  EXPECT_EQ(device->DrawsOnCpu(), GetParam().onCpu);
  EXPECT_EQ(device->Size(), (render::PixelSize{24, 24}));
  const auto pixels = MakePixels(2, 2, [](int x, int y) { return x == y ? kGreen : kBlue; });
  auto texture = render::Texture::FromPixels(*device, 2, 2, pixels.data());
  ASSERT_TRUE(texture);
  // The second frame checks that drawing still works after a frame has been shown.
  for (int frame = 0; frame < 2; ++frame) {
    device->BeginFrame(kClearColour);
    const auto quad = RectCorners(4, 4, 8, 8);
    device->DrawQuad(nullptr, quad.data(), UvRect::Full(), {1, 0, 0, 1});
    const auto picture = RectCorners(14, 14, 8, 8);  // each texel 4 x 4 pixels
    device->DrawQuad(texture.get(), picture.data(), UvRect::Full(), {1, 1, 1, 1});
    // Read before EndFrame and compared below with the window's content, so reading mid-frame must
    // not disturb what is shown. The picture's left texels cover columns 14 to 17 and its right
    // ones 18 to 21, hence green at (15, 15) and blue at (20, 15).
    const PixelBuffer shot = device->ReadPixels();
    EXPECT_EQ(PixelAt(shot, 5, 5), kRed);
    EXPECT_EQ(PixelAt(shot, 15, 15), kGreen);
    EXPECT_EQ(PixelAt(shot, 20, 15), kBlue);
    EXPECT_EQ(PixelAt(shot, 1, 20), kBlack);
    device->EndFrame();
    const PixelBuffer shown = Shown(*device);
    for (const auto& [x, y] : {std::pair{5, 5}, {15, 15}, {20, 15}, {1, 20}}) {
      EXPECT_EQ(PixelAt(shown, x, y), PixelAt(shot, x, y)) << "frame " << frame << ", pixel " << x << "," << y;
    }
  }
}

TEST_P(WindowDevice, FramesFollowTheWindowToANewSize) {
  TestWindow window(24, 24);
  if (!window.get()) GTEST_SKIP() << window.skipReason();
  auto device = render::Device::CreateForWindow(window.get(), GetParam().drawing);
  ASSERT_TRUE(device);
  // One complete frame at the old size, so that whatever the device set up for 24 x 24 has to be
  // replaced.
  device->BeginFrame(kClearColour);
  device->EndFrame();
  SDL_SetWindowSize(window.get(), 30, 40);
  // The new size is reported straight after the resize, before another frame begins.
  ASSERT_EQ(device->Size(), (render::PixelSize{30, 40}));
  device->BeginFrame(kClearColour);
  // Columns 26 to 29 and rows 36 to 39 lie wholly outside the old 24 x 24 frame, so a buffer kept
  // at the old size could not hold them.
  const auto corner = RectCorners(26, 36, 4, 4);  // the new bottom-right corner
  device->DrawQuad(nullptr, corner.data(), UvRect::Full(), {1, 0, 0, 1});
  const PixelBuffer shot = device->ReadPixels();
  ASSERT_EQ(shot.width, 30);
  ASSERT_EQ(shot.height, 40);
  EXPECT_EQ(PixelAt(shot, 29, 39), kRed);
  EXPECT_EQ(PixelAt(shot, 25, 39), kBlack);
  device->EndFrame();
}

// Auto is expected to choose the CPU here, like Cpu; only Gpu goes through the renderer. The case
// names become part of the test names, so they must be unique and contain only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(RenderDevice, WindowDevice,
                         ::testing::Values(WindowCase{"Auto", render::WindowDrawing::Auto, true},
                                           WindowCase{"Cpu", render::WindowDrawing::Cpu, true},
                                           WindowCase{"Gpu", render::WindowDrawing::Gpu, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
