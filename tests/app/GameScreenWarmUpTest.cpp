// While the loading bar fills, the game screen's pictures are made ready at the size the
// screen will draw them, so the frame that brings the game screen in reads no picture file,
// at the phone's size and at twice it; and the game screen comes in exactly as it would
// without them made ready.
#include <algorithm>
#include <string>

#include "app/LoadScreen.h"
#include "kit/ui/KitUiFixture.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneFile.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Device.h"
#include "platform/render/TextureCache.h"
#include "platform/run/RunHooks.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/PictureWarmUp.h"

namespace {

using kit_test::KitUiTest;

struct SwitchSeen {
  bool arrived = false;
  std::size_t mostWaiting = 0;     // pictures noted and not yet ready, at most, while the bar filled
  std::size_t readInSwitch = 0;    // picture files read from the full bar to the game screen drawn
  std::size_t readInGame = 0;      // the same in the next frames
  Json screen;                     // the game screen a few frames after it came in
};

class GameScreenWarmUpTest : public KitUiTest {
 protected:
  void SetUp() override {
    KitUiTest::SetUp();
    SceneManager::SetSceneFolder(Assets::BesideProgram() / "scenes");
  }
  void TearDown() override {
    PictureWarmUp::Forget();
    SceneManager::SetSceneFolder({});
    KitUiTest::TearDown();
  }

  // From the start screen through its loading bar to the game screen, drawing every frame on
  // a screen of `width` x `height`; without `warmUp` nothing noted is ever made ready.
  static SwitchSeen Switch(int width, int height, bool warmUp) {
    SwitchSeen seen;
    RunHooks::StartOver();
    Prefs::OpenInMemory();
    auto device = render::Device::CreateHeadless(width, height);
    if (!device || !SceneManager::LoadScene("Menu")) return seen;
    auto step = [&] {
      Engine::Frame(1.f / 60.f);
      if (!warmUp) PictureWarmUp::Forget();
      seen.mostWaiting = std::max(seen.mostWaiting, PictureWarmUp::Pending());
      CanvasRenderer::DrawFrame(*device);
    };
    for (int i = 0; i < 5; ++i) step();
    LoadScreen::Load();
    const LoadScreen* loading = FindFirstInLoadedScene<LoadScreen>();
    for (int i = 0; i < 600 && loading && !loading->isCanLoad(); ++i) step();
    const std::size_t atFullBar = device->Textures().FilesRead();
    for (int i = 0; i < 60 && !seen.arrived; ++i) {
      seen.arrived = SceneManager::GetActiveScene()->name() == LoadScreen::SCENE_NAME;
      step();  // the game screen's first drawing, once it is in
    }
    const std::size_t atFirstDrawing = device->Textures().FilesRead();
    seen.readInSwitch = atFirstDrawing - atFullBar;
    for (int i = 0; i < 10; ++i) step();
    seen.readInGame = device->Textures().FilesRead() - atFirstDrawing;
    seen.screen = SceneFile::Dump(*SceneManager::GetActiveScene());
    return seen;
  }
};

TEST_F(GameScreenWarmUpTest, TheFrameThatBringsTheGameScreenInReadsNoPictureFile) {
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{540, 960}, Case{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const SwitchSeen seen = Switch(c.width, c.height, true);
    ASSERT_TRUE(seen.arrived);
    EXPECT_GE(seen.mostWaiting, 5u) << "the glass, its drink's two layers and the buttons were noted";
    EXPECT_EQ(seen.readInSwitch, 0u);
    EXPECT_EQ(seen.readInGame, 0u) << "and none was noted at a size the screen does not draw";
    EXPECT_EQ(PictureWarmUp::Pending(), 0u);
  }
}

TEST_F(GameScreenWarmUpTest, WithoutThePicturesReadyTheSameGameScreenReadsThemInItsFirstFrame) {
  const SwitchSeen cold = Switch(540, 960, false);
  const SwitchSeen warm = Switch(540, 960, true);
  ASSERT_TRUE(cold.arrived);
  ASSERT_TRUE(warm.arrived);
  EXPECT_GE(cold.readInSwitch, 5u);
  EXPECT_EQ(warm.readInSwitch, 0u);
  EXPECT_EQ(warm.screen, cold.screen) << "making pictures ready changes nothing in the game screen";
}

}  // namespace
