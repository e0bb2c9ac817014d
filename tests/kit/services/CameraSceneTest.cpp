// The game screen's camera object as the scene file sets it up, and its picture drawn behind
// the glass.
#include <filesystem>

#include "kit/services/NokWebCamera.h"
#include "kit/ui/KitUiFixture.h"
#include "platform/camera/CameraDevice.h"
#include "platform/camera/CameraPermission.h"
#include "platform/engine/Assets.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/render/Device.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/RawImage.h"

namespace {

using kit_test::KitUiTest;

class CameraSceneTest : public KitUiTest {
 protected:
  void SetUp() override {
    KitUiTest::SetUp();
    SceneManager::SetSceneFolder(Assets::BesideProgram() / "scenes");
    camera::UseTestDevices({false, true});
    camera::permission::Reset();
    camera::permission::SetAnswer(camera::permission::Answer::Grant);
  }
  void TearDown() override {
    SceneManager::SetSceneFolder({});
    camera::UseSystemDevices();
    camera::permission::Reset();
    KitUiTest::TearDown();
  }
  // The screen as the canvases draw it now.
  static render::PixelBuffer Grab(render::Device& device) {
    CanvasRenderer::DrawFrame(device, true);
    render::PixelBuffer pixels;
    EXPECT_TRUE(device.ReadPixels(pixels));
    device.EndFrame();
    return pixels;
  }
  // Points beside the glass, near the screen's left edge, that differ between the two.
  static int ChangedBesideTheGlass(const render::PixelBuffer& a, const render::PixelBuffer& b) {
    int changed = 0;
    for (int y = 100; y < 900; y += 50) {
      const uint8_t* p = a.At(10, y);
      const uint8_t* q = b.At(10, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30) ++changed;
    }
    return changed;
  }
  static GameObject* Named(const std::string& name) {
    GameObject* found = nullptr;
    ObjectLookup::ForEachObject([&](GameObject& go) {
      if (!found && go.name == name) found = &go;
    });
    return found;
  }
};

TEST_F(CameraSceneTest, TheGameScreenHasAHiddenFullScreenCameraBehindTheGlass) {
  ASSERT_TRUE(SceneManager::LoadScene("Main"));
  GameObject* cam = Named("camera");
  ASSERT_NE(cam, nullptr);
  EXPECT_FALSE(cam->activeSelf());
  ASSERT_NE(cam->GetComponent<RawImage>(), nullptr);
  ASSERT_NE(cam->GetComponent<NokWebCamera>(), nullptr);
  auto* fitter = cam->GetComponent<AspectRatioFitter>();
  ASSERT_NE(fitter, nullptr);
  EXPECT_EQ(fitter->aspectMode, AspectRatioFitter::AspectMode::EnvelopeParent);
  // Drawn before the glass and its liquid: an earlier sibling under the same canvas.
  GameObject* glass = Named("glassInterior");
  ASSERT_NE(glass, nullptr);
  ASSERT_EQ(cam->transform()->parent(), glass->transform()->parent());
  EXPECT_LT(cam->transform()->GetSiblingIndex(), glass->transform()->GetSiblingIndex());
}

TEST_F(CameraSceneTest, ShownItDrawsThePatternAroundTheGlass) {
  ASSERT_TRUE(SceneManager::LoadScene("Main"));
  GameObject* cam = Named("camera");
  ASSERT_NE(cam, nullptr);
  auto device = render::Device::CreateHeadless(540, 960);
  ASSERT_NE(device, nullptr);
  auto grab = [&] {
    CanvasRenderer::DrawFrame(*device, true);
    render::PixelBuffer pixels;
    EXPECT_TRUE(device->ReadPixels(pixels));
    device->EndFrame();
    return pixels;
  };
  Frame();
  const render::PixelBuffer without = grab();
  cam->SetActive(true);
  for (int i = 0; i < 4; ++i) Frame();
  ASSERT_TRUE(cam->GetComponent<NokWebCamera>()->isPlaying.Value());
  const render::PixelBuffer with = grab();
  // Beside the glass, near the screen's left edge, the background gave way to the picture.
  int changed = 0;
  for (int y = 100; y < 900; y += 50) {
    const uint8_t* a = without.At(10, y);
    const uint8_t* b = with.At(10, y);
    if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30) ++changed;
  }
  EXPECT_GE(changed, 12);
}

// While the permission is asked, and after each refusal, there is no picture: the background
// shows as it was, with no blank rectangle over it.
TEST_F(CameraSceneTest, WithoutAPictureTheBackgroundStaysAsItWas) {
  camera::permission::SetAnswer(camera::permission::Answer::Deny);
  ASSERT_TRUE(SceneManager::LoadScene("Main"));
  GameObject* cam = Named("camera");
  ASSERT_NE(cam, nullptr);
  auto device = render::Device::CreateHeadless(540, 960);
  ASSERT_NE(device, nullptr);
  Frame();
  const render::PixelBuffer without = Grab(*device);
  cam->SetActive(true);
  Frame();  // the picture would start at the end of this frame: the permission is asked
  EXPECT_EQ(ChangedBesideTheGlass(without, Grab(*device)), 0) << "while asking";
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_FALSE(cam->GetComponent<NokWebCamera>()->isPlaying.Value());
  EXPECT_EQ(ChangedBesideTheGlass(without, Grab(*device)), 0) << "after the refusal";
}

}  // namespace
