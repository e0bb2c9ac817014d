// The screens' backgrounds keep the picture's upright 9:16 shape on any screen: on a wide full
// screen they cover it and are cut at the top and bottom instead of being stretched sideways.
#include <string>

#include "kit/ui/ShippedScenesFixture.h"
#include "platform/engine/Assets.h"
#include "platform/engine/ObjectLookup.h"

namespace {

using kit_test::ShippedScenesTest;

class FullScreenBackgroundTest : public ShippedScenesTest {};

TEST_F(FullScreenBackgroundTest, BackgroundsKeepTheirShapeAndCoverTheScreen) {
  constexpr Vector2 kScreens[] = {{540, 960}, {1920, 1080}, {1024, 768}, {720, 1600}};
  const std::pair<const char*, const char*> backgrounds[] = {{"Menu", "background"}, {"Menu", "loading"},
                                                             {"Main", "background"}};
  for (const Vector2 screen : kScreens) {
    CanvasScreen::SetSize(screen);
    for (const auto& [scene, name] : backgrounds) {
      SCOPED_TRACE(std::string(scene) + "/" + name + " at " + std::to_string(static_cast<int>(screen.x)) + "x" +
                   std::to_string(static_cast<int>(screen.y)));
      ASSERT_TRUE(SceneManager::LoadScene(scene));
      RectNamed(name)->gameObject()->SetActive(true);
      Frame();
      const RectTransform* canvas = RectNamed("Canvas");
      const RectTransform* background = RectNamed(name);
      Vector3 c[4], b[4];
      canvas->GetWorldCorners(c);
      background->GetWorldCorners(b);
      const float width = b[2].x - b[0].x, height = b[2].y - b[0].y;
      EXPECT_NEAR(width / height, 1080.f / 1920.f, 1e-3f);
      const float hair = (c[2].x - c[0].x) * 1e-4f;
      EXPECT_LE(b[0].x, c[0].x + hair);
      EXPECT_LE(b[0].y, c[0].y + hair);
      EXPECT_GE(b[2].x, c[2].x - hair);
      EXPECT_GE(b[2].y, c[2].y - hair);
    }
  }
}

}  // namespace
