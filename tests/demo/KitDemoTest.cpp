// The kit demo scene as a player meets it: it loads, and its buttons reach the kit.
#include "demo/KitDemo.h"

#include <string>

#include "demo/DemoSceneFixture.h"
#include "kit/ui/NokPad.h"
#include "platform/engine/Assets.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRunHooks.h"

namespace {

// Loads the kit scene and taps its objects by name, checking that each tap reaches a stored value,
// a text or an object's visibility. The steps of the long test share one scene, so each begins
// with what earlier taps left. The panel and the counter are given running time before they are
// checked.
class KitDemoTest : public demo_test::DemoSceneTest {
 protected:
  KitDemoTest() : DemoSceneTest("kit-demo") {}
};

TEST_F(KitDemoTest, TheSwitchStoresItsValueAndTheButtonsReachToastPanelAndCounter) {
  ASSERT_TRUE(Load());
  EXPECT_FALSE(Named("Panel")->activeSelf()) << "the panel starts hidden";
  EXPECT_TRUE(Named("PolicyNotice")->activeSelf());

  ASSERT_TRUE(TapNamed("SwitchSound"));
  // The fallback of -1 shows that the 0 was really stored by the tap.
  EXPECT_EQ(Prefs::GetInt(NokPreferences::SOUND_KEY, -1), 0);

  ASSERT_TRUE(TapNamed("StepButton"));
  EXPECT_EQ(Named("StepButton")->GetComponent<Image>()->sprite->name(), "icon_more_games");

  ASSERT_TRUE(TapNamed("ToastButton"));
  EXPECT_EQ(TextOf("Message"), "Cannot add more objects");
  EXPECT_EQ(TextOf("LastClick"), "onClick: toast");

  ASSERT_TRUE(TapNamed("PanelButton"));
  // Just past the 0.3 s the panel takes to slide in.
  Run(0.35);
  auto* pad = Named("PadController")->GetComponent<NokPad>();
  EXPECT_TRUE(pad->isOpen.Value());
  EXPECT_TRUE(Named("Panel")->activeSelf());

  ASSERT_TRUE(TapNamed("CountButton"));
  Run(0.7);
  EXPECT_EQ(TextOf("CoinsValue"), "250");

  ASSERT_TRUE(TapNamed("AgreeButton"));
  EXPECT_FALSE(Named("PolicyNotice")->activeSelf());
  EXPECT_EQ(Prefs::GetInt("policy", -1), 1);
}

TEST_F(KitDemoTest, ARussianDeviceShowsTheSceneTextsInRussian) {
  // Set before loading, so the scene's texts are already Russian when first read.
  SystemLanguage::Override("ru");
  ASSERT_TRUE(Load());
  EXPECT_EQ(TextOf("Title"), "Демо набора интерфейса");
  EXPECT_EQ(TextOf("PanelBody"), "Выезжает и уезжает\nза 0,3 секунды");
  ASSERT_TRUE(TapNamed("ToastButton"));
  EXPECT_EQ(TextOf("Message"), "Невозможно добавить еще объектов");
}

}  // namespace
