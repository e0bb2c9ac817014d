// The fruit pad's buttons: the lock mark from the catalogue and the stored key, a click on an
// open piece dropping it into the glass, and a locked piece opened for good by the offer.
#include "ControlsFixture.h"
#include "game/FruitBtn.h"
#include "platform/engine/ObjectCopy.h"
#include "progress/NokAdsPopup.h"
#include "support/AnalyticsEvents.h"

namespace game_test {
namespace {

constexpr int kLemon = 1;       // open in the catalogue
constexpr int kStrawberry = 3;  // locked in the catalogue

class FruitBtnTest : public ControlsTest {
 protected:
  void TearDown() override {
    NokAdsPopup::disPopup().Clear();
    ControlsTest::TearDown();
  }
  // The started glass with its pad filled and open (its buttons wake with it), and the
  // offer popup in the scene.
  void StartScreen() {
    glass_ = MakeGlass();
    controls_ = AddControls(glass_);
    popup_ = MakeCopy(Templates::Get("ads_popup"), glass_.screen)->GetComponent<NokAdsPopup>();
    StartFull(glass_);
    Click(controls_.padButton);
  }
  FruitBtn* Button(int n) const {
    return controls_.padContent->GetChild(n)->gameObject()->GetComponent<FruitBtn>();
  }
  static bool LockShown(const FruitBtn* b) { return b->lockImage->gameObject()->activeSelf(); }

  Glass glass_;
  Controls controls_;
  NokAdsPopup* popup_ = nullptr;
};

TEST_F(FruitBtnTest, ALockedFruitShowsItsLockUntilItsKeyHoldsOne) {
  struct Case {
    const char* what;
    int fruit;
    int stored;  // -1: no key
    bool locked;
  };
  const Case cases[] = {
      {"open in the catalogue", kLemon, -1, false},
      {"locked, never opened", kStrawberry, -1, true},
      {"locked, key 0", kStrawberry, 0, true},
      {"locked, opened by an advertisement", kStrawberry, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.stored >= 0) Prefs::SetInt(FruitBtn::PrefKey(c.fruit), c.stored);
    StartScreen();
    const FruitBtn* b = Button(c.fruit);
    EXPECT_EQ(b->isLock.Value(), c.locked);
    EXPECT_EQ(LockShown(b), c.locked);
    EXPECT_EQ(b->icon->sprite, Stats::Inst()->stats->fruits[static_cast<size_t>(c.fruit)].iconSprite);
    TearDown();
  }
}

TEST_F(FruitBtnTest, AClickOnAnOpenFruitDropsItAndReportsIt) {
  testsupport::AnalyticsEvents events;
  StartScreen();
  Click(Button(kLemon)->btn.Get());
  EXPECT_EQ(glass_.game->fruitCount.Value(), 1);
  ASSERT_EQ(PiecesInGlass(glass_), 1);
  EXPECT_FALSE(NokAdsPopup::isOpen);
  EXPECT_EQ(events.Lines(),
            (std::vector<std::string>{R"(click_button {"fruit_pad":1})", R"(click_button {"add_fruit":1})"}));
}

TEST_F(FruitBtnTest, ALockedFruitOpensForAnAdvertisementAndStaysOpen) {
  testsupport::AnalyticsEvents events;
  StartScreen();
  FruitBtn* b = Button(kStrawberry);
  Click(b->btn.Get());
  EXPECT_TRUE(NokAdsPopup::isOpen);
  EXPECT_EQ(popup_->typePopup, FruitBtn::OFFER_OPEN_FOR_AD);
  EXPECT_EQ(PiecesInGlass(glass_), 0) << "a locked piece is not dropped";

  NokAdsPopup::eventOk().OnNext(true);  // the advertisement was watched
  EXPECT_FALSE(b->isLock.Value());
  EXPECT_FALSE(LockShown(b));
  EXPECT_EQ(Prefs::GetInt("fruit_3"), 1);
  EXPECT_EQ(events.Lines(), (std::vector<std::string>{R"(click_button {"fruit_pad":1})", R"(reward {"fruit":3})"}));

  NokAdsPopup::eventOk().OnNext(true);  // another offer's grant opens nothing more
  EXPECT_EQ(events.Lines().size(), 2u);
  Click(b->btn.Get());
  EXPECT_EQ(PiecesInGlass(glass_), 1) << "the next click drops it";
}

TEST_F(FruitBtnTest, ADeclinedOfferLeavesTheFruitLocked) {
  StartScreen();
  FruitBtn* b = Button(kStrawberry);
  Click(b->btn.Get());
  popup_->BtnNo();
  Frames(2);
  EXPECT_FALSE(NokAdsPopup::isOpen);
  EXPECT_TRUE(b->isLock.Value());
  EXPECT_FALSE(Prefs::HasKey("fruit_3"));
}

TEST_F(FruitBtnTest, AWaitEndsWhenTheButtonIsDisabled) {
  StartScreen();
  FruitBtn* b = Button(kStrawberry);
  Click(b->btn.Get());
  popup_->BtnNo();
  b->gameObject()->SetActive(false);  // the pad closed
  NokAdsPopup::eventOk().OnNext(true);
  EXPECT_TRUE(b->isLock.Value());
  EXPECT_FALSE(Prefs::HasKey("fruit_3"));
}

}  // namespace
}  // namespace game_test
