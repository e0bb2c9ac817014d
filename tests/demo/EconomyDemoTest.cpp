// The economy demo scene as a player meets it: the popup comes from its template, a drink is
// bought and then chosen, and an offer with no advertisement to show grants nothing.
#include "demo/EconomyDemo.h"

#include <string>

#include "demo/DemoSceneFixture.h"
#include "platform/engine/Assets.h"
#include "kit/ui/NokTextValue.h"
#include "platform/ads/AdNetworks.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRunHooks.h"
#include "progress/NokAdsPopup.h"
#include "progress/NokButtonLock.h"
#include "progress/Setting.h"

namespace {

// Plays the economy scene by tapping objects by name and compares the balance, the stored locks
// and the texts on view. Each test loads the scene afresh, then a tap on a locked drink or on the
// coin offer opens the popup, and popup_yes settles it. SetUp also resets state that is not part
// of the scene: the networks, the events' file and the popup's static members.
class EconomyDemoTest : public demo_test::DemoSceneTest {
 protected:
  EconomyDemoTest() : DemoSceneTest("economy-demo") {}
  void SetUp() override {
    DemoSceneTest::SetUp();
    adsdk::ResetNetworks();
    analytics::SetFile({});
    // Both are static, so a subscription or an open flag left by one test would reach the next.
    NokAdsPopup::disPopup().Clear();
    NokAdsPopup::isOpen = false;
  }
  void TearDown() override {
    NokAdsPopup::disPopup().Clear();
    DemoSceneTest::TearDown();
  }
};

TEST_F(EconomyDemoTest, AFreshStoreStartsWithTheDemoBalanceAndEveryLockSeeded) {
  ASSERT_TRUE(Load());
  Setting* setting = Setting::Inst();
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(setting->coin.Value(), 40);
  // The fallback of -7 is no real balance or lock state, so a key that was never written fails the
  // check.
  EXPECT_EQ(Prefs::GetInt("coin", -7), 40);
  EXPECT_EQ(Prefs::GetInt("0_1_3", -7), 1);
  EXPECT_EQ(Prefs::GetInt("ad_every_use", -7), 1);
  EXPECT_EQ(Named("CoinsValue")->GetComponent<NokTextValue>()->value.Value(), 40);
  // One lock button of each kind and price, priced from the lock list.
  struct Expected {
    const char* object;
    int cost, numLock;
  };
  // In these rows a price in coins goes with numLock 2, a cost of -1 with numLock 1, and the free
  // drink has 0 for both.
  for (const Expected& e : {Expected{"drink_0", 0, 0}, Expected{"drink_2", -1, 1}, Expected{"drink_3", 30, 2},
                            Expected{"drink_4", 50, 2}, Expected{"lock_one", -1, 1}, Expected{"lock_constant", -1, 1}}) {
    GameObject* go = Named(e.object);
    ASSERT_NE(go, nullptr) << e.object;
    auto* button = go->GetComponent<NokButtonLock>();
    ASSERT_NE(button, nullptr) << e.object;
    EXPECT_EQ(button->cost, e.cost) << e.object;
    EXPECT_EQ(button->numLock.Value(), e.numLock) << e.object;
  }
}

TEST_F(EconomyDemoTest, ABoughtDrinkIsChosenWithTheNextClickAndThePerDrinkLockFollowsIt) {
  ASSERT_TRUE(Load());
  // Named also finds inactive objects, which matters here because the popup starts hidden.
  GameObject* popup = Named("ads_popup");
  ASSERT_NE(popup, nullptr) << "copied from its template";
  EXPECT_FALSE(popup->activeSelf());

  ASSERT_TRUE(TapNamed("drink_3"));
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(TextOf("OfferMessage"), "Buy the selected item for <b>30</b> coins?");
  ASSERT_TRUE(TapNamed("popup_yes"));
  EXPECT_FALSE(popup->activeSelf());
  // 40 - 30 = 10. The purchase only opens the lock, storing 0 for it; choosing the drink takes
  // another tap.
  EXPECT_EQ(Setting::Inst()->coin.Value(), 10);
  EXPECT_EQ(Prefs::GetInt("0_1_3", -7), 0);

  ASSERT_TRUE(TapNamed("drink_3"));
  EXPECT_EQ(Setting::Inst()->choose, 3);
  EXPECT_EQ(TextOf("DrinkText"), "Drink: 3");
  // The per-drink lock's id begins with the chosen drink, so choosing 3 gives it a stored state of
  // its own.
  EXPECT_EQ(Named("lock_one")->GetComponent<NokButtonLock>()->LockId(), "3_2_0");
}

TEST_F(EconomyDemoTest, CoinsForAnAdWithNoAdvertisementToShowSaySoAndGrantNothing) {
  ASSERT_TRUE(Load());
  ASSERT_TRUE(TapNamed("coins_for_ad"));
  EXPECT_EQ(TextOf("OfferMessage"), "View ads and get <b>50</b> coins?");
  ASSERT_TRUE(TapNamed("popup_yes"));
  EXPECT_FALSE(NokAdsPopup::isOpen);
  GameObject* toast = Named("Toast");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->GetComponentInChildren<Text>()->text, "Failed to load the video. Check internet connection");
  // Accepting closes the popup either way; the 50 coins depend on the advertisement, so the
  // balance stays at 40 rather than 90.
  EXPECT_EQ(Setting::Inst()->coin.Value(), 40);
}

}  // namespace
