// The screens leave the bottom of the screen to the two things that come and go there: a
// banner's strip along the very bottom, and above it the privacy notice until the player
// agrees. No control lies under a banner's strip, and nothing of the start screen or the
// drink choice lies under the notice, on the phone's window or on a wide full screen.
#include <string>
#include <vector>

#include "kit/ui/ShippedScenesFixture.h"
#include "kit/ui/NokButton.h"
#include "platform/ads/AdViews.h"
#include "platform/engine/Assets.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/NokButtonLock.h"

namespace {

using kit_test::ShippedScenesTest;

struct Box {
  float left, right, bottom, top;  // canvas units from the screen's bottom-left corner
  bool Meets(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

class BottomBarsLayoutTest : public ShippedScenesTest {
 protected:
  static bool Under(const GameObject& go, const GameObject& ancestor) {
    for (const Transform* t = go.transform(); t; t = t->parent()) {
      if (t == ancestor.transform()) return true;
    }
    return false;
  }
  // Where an object lies on the screen, in the root canvas's units.
  static Box BoxOf(const GameObject& go) {
    const auto* canvas = dynamic_cast<const RectTransform*>(Named("Canvas")->transform());
    Vector3 screen[4], c[4];
    canvas->GetWorldCorners(screen);
    dynamic_cast<const RectTransform*>(go.transform())->GetWorldCorners(c);
    const float unit = canvas->rect().height / (screen[1].y - screen[0].y);
    auto x = [&](float v) { return (v - screen[0].x) * unit; };
    auto y = [&](float v) { return (v - screen[0].y) * unit; };
    return {x(std::min(c[0].x, c[2].x)), x(std::max(c[0].x, c[2].x)), y(std::min(c[0].y, c[2].y)),
            y(std::max(c[0].y, c[2].y))};
  }
  static bool IsControl(const GameObject& go) {
    return go.GetComponent<Button>() || go.GetComponent<NokButton>() || go.GetComponent<NokButtonLock>();
  }
  static bool IsContent(const GameObject& go) { return go.GetComponent<Image>() || go.GetComponent<Text>(); }

  // The controls under `screen` that reach down into the banner's strip.
  static std::vector<std::string> UnderTheBanner(const GameObject& screen) {
    std::vector<std::string> found;
    ObjectLookup::ForEachObject([&](GameObject& go) {
      if (IsControl(go) && Under(go, screen) && BoxOf(go).bottom < adsdk::views::kBannerHeight - 0.5f) {
        found.push_back(go.name);
      }
    });
    return found;
  }
};

constexpr Vector2 kScreens[] = {{540, 960}, {1920, 1080}};

TEST_F(BottomBarsLayoutTest, NoControlOfAnyScreenLiesUnderABannersStrip) {
  for (const Vector2 size : kScreens) {
    CanvasScreen::SetSize(size);
    for (const char* scene : {"Menu", "Main"}) {
      SCOPED_TRACE(std::string(scene) + " at " + std::to_string(static_cast<int>(size.x)));
      ASSERT_TRUE(SceneManager::LoadScene(scene));
      Frame();
      const std::vector<std::string> screens =
          std::string(scene) == "Menu" ? std::vector<std::string>{"startScreen", "choiceScreen", "policyNotice"}
                                       : std::vector<std::string>{"ui", "hide_ui"};
      for (const std::string& name : screens) {
        GameObject* screen = Named(name);
        ASSERT_NE(screen, nullptr) << name;
        EXPECT_EQ(UnderTheBanner(*screen), std::vector<std::string>{}) << name;
      }
    }
  }
}

TEST_F(BottomBarsLayoutTest, ThePrivacyNoticeHidesNothingOfTheStartScreenOrTheDrinkChoice) {
  for (const Vector2 size : kScreens) {
    CanvasScreen::SetSize(size);
    SCOPED_TRACE(std::to_string(static_cast<int>(size.x)));
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    Frame();
    GameObject* notice = Named("policyNotice");
    ASSERT_NE(notice, nullptr);
    const Box noticeBox = BoxOf(*notice);
    EXPECT_GE(noticeBox.bottom, adsdk::views::kBannerHeight) << "above a banner's strip";
    for (const char* name : {"startScreen", "choiceScreen"}) {
      GameObject* screen = Named(name);
      ASSERT_NE(screen, nullptr);
      std::vector<std::string> hidden;
      ObjectLookup::ForEachObject([&](GameObject& go) {
        if (IsContent(go) && Under(go, *screen) && BoxOf(go).Meets(noticeBox)) hidden.push_back(go.name);
      });
      EXPECT_EQ(hidden, std::vector<std::string>{}) << name;
    }
  }
}

}  // namespace
