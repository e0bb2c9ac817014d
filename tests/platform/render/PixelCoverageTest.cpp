// Every drawing path fills exactly the pixels whose centres a picture covers, on the CPU and
// through a window's renderer alike (on the dummy video driver that is SDL's software
// renderer): a dark-tinted nine-slice at a place between whole pixels leaves no light line
// between its cells, and a rectangle copy lands where the triangles would.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "RenderTestSupport.h"
#include "platform/render/Shapes.h"
#include "platform/render/WindowRenderer.h"

namespace {

using namespace render_test;

constexpr int kWidth = 160, kHeight = 120;
constexpr Color kLight{1, 1, 1, 1};
constexpr Color kDarkTint{0.16f, 0.2f, 0.27f, 1};

struct Placement {
  const char* name;
  float left, top, width, height;
  float borderScale;  // screen pixels per texel of the nine-slice's borders
};

const Placement kPlacements[] = {
    {"WholePixels", 10, 10, 100, 60, 1},
    {"HalfPixels", 10.5f, 9.5f, 99.5f, 60.5f, 1},
    {"Thirds", 12.33f, 20.67f, 97.67f, 51.33f, 1.37f},
    {"NearlyWhole", 9.98f, 10.02f, 100.04f, 59.97f, 2.5f},
    {"Narrow", 30.3f, 15.6f, 7.2f, 80.7f, 1.9f},
};

class PixelCoverageTest : public ::testing::TestWithParam<Host> {
 protected:
  void SetUp() override {
    std::string why;
    if (!host_.Open(GetParam(), kWidth, kHeight, why) && GetParam() != Host::Headless) GTEST_SKIP() << why;
    ASSERT_TRUE(host_.device);
    device = host_.device.get();
    const auto white = MakePixels(12, 12, [](int, int) { return kWhite; });
    picture = render::Texture::FromPixels(*device, 12, 12, white.data());
    ASSERT_TRUE(picture);
  }
  void TearDown() override { picture.reset(); }

  // The pixels that are not the tinted picture where their centre lies in `p`, or not the
  // light background where it does not.
  int WrongPixels(const Placement& p) {
    const render::PixelBuffer shot = device->ReadPixels();
    const Rgba tinted = PixelAt(shot, static_cast<int>(p.left + p.width / 2), static_cast<int>(p.top + p.height / 2));
    EXPECT_NE(tinted, kWhite) << "nothing drawn";
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const float cx = x + 0.5f, cy = y + 0.5f;
        const bool inside = cx >= p.left && cx < p.left + p.width && cy >= p.top && cy < p.top + p.height;
        const Rgba expected = inside ? tinted : kWhite;
        const Rgba c = PixelAt(shot, x, y);
        if (c == expected) continue;
        if (wrong++ < 3) ADD_FAILURE() << p.name << ": pixel " << x << "," << y << " is " << Describe(c);
      }
    }
    return wrong;
  }

  HostedDevice host_;
  render::Device* device = nullptr;
  std::unique_ptr<render::Texture> picture;
};

TEST_P(PixelCoverageTest, ATintedNineSliceCoversItsPixelsWithoutSeams) {
  for (const Placement& p : kPlacements) {
    device->BeginFrame(kLight);
    const auto quad = RectCorners(p.left, p.top, p.width, p.height);
    render::DrawSliced(*device, picture.get(), quad.data(), {4, 4, 4, 4}, p.borderScale, kDarkTint);
    EXPECT_EQ(WrongPixels(p), 0) << p.name;
    device->EndFrame();
  }
}

TEST_P(PixelCoverageTest, ATintedPictureCoversItsPixels) {
  for (const Placement& p : kPlacements) {
    device->BeginFrame(kLight);
    const auto quad = RectCorners(p.left, p.top, p.width, p.height);
    device->DrawQuad(picture.get(), quad.data(), render::UvRect::Full(), kDarkTint);
    EXPECT_EQ(WrongPixels(p), 0) << p.name;
    device->EndFrame();
  }
}

INSTANTIATE_TEST_SUITE_P(Hosts, PixelCoverageTest,
                         ::testing::Values(Host::Headless, Host::WindowOnTheCpu, Host::WindowThroughTheRenderer),
                         [](const auto& info) { return std::string(HostName(info.param)); });

}  // namespace
