// The desktop's number keys on the game screen: each taps one button of the fruit pad, in the
// pad's order, so locks, the glass's limit and the events are the buttons' own.
#include "ControlsFixture.h"
#include "game/FruitSpawnKeys.h"
#include "game/Fruit.h"
#include "game/FruitBtn.h"
#include "platform/engine/ObjectCopy.h"
#include "platform/input/Input.h"
#include "progress/NokAdsPopup.h"
#include "support/AnalyticsEvents.h"

namespace game_test {
namespace {

class FruitKeysTest : public ControlsTest {
 protected:
  void TearDown() override {
    NokAdsPopup::disPopup().Clear();
    Input::Reset();
    ControlsTest::TearDown();
  }
  // The started game screen with the keys on it, its pad filled and left closed.
  void StartScreen() {
    glass_ = MakeGlass();
    controls_ = AddControls(glass_);
    glass_.game->gameObject()->AddComponent<FruitSpawnKeys>();
    popup_ = MakeCopy(Templates::Get("ads_popup"), glass_.screen)->GetComponent<NokAdsPopup>();
    StartFull(glass_);
  }
  // A press and release, each seen by one frame.
  void PressKey(int digit) {
    const auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + digit);
    Input::OnKey(key, true);
    Input::BeginFrame();
    Frame();
    Input::OnKey(key, false);
    Input::BeginFrame();
    Frame();
  }
  int PieceNum(int i) const { return glass_.fruits->GetChild(i)->gameObject()->GetComponent<Fruit>()->num; }
  static bool LockedInCatalogue(int fruit) { return Stats::Inst()->stats->fruits[static_cast<size_t>(fruit)].isLock; }

  Glass glass_;
  Controls controls_;
  NokAdsPopup* popup_ = nullptr;
};

TEST_F(FruitKeysTest, EveryKeyFromOneToNineTapsThePadButtonOfItsPlace) {
  for (int digit = 1; digit <= 9; ++digit) {
    for (const bool padOpen : {false, true}) {
      SCOPED_TRACE("key " + std::to_string(digit) + (padOpen ? ", pad open" : ", pad closed"));
      SetUp();
      StartScreen();
      if (padOpen) Click(controls_.padButton);
      testsupport::AnalyticsEvents events;
      const int fruit = digit - 1;
      ASSERT_EQ(controls_.padContent->GetChild(fruit)->gameObject()->GetComponent<FruitBtn>()->num.Value(), fruit);
      PressKey(digit);
      if (LockedInCatalogue(fruit)) {
        EXPECT_TRUE(NokAdsPopup::isOpen) << "the offer of a locked piece";
        EXPECT_EQ(popup_->typePopup, FruitBtn::OFFER_OPEN_FOR_AD);
        EXPECT_EQ(PiecesInGlass(glass_), 0) << "nothing comes free";
        EXPECT_TRUE(events.Lines().empty());
      } else {
        EXPECT_FALSE(NokAdsPopup::isOpen);
        ASSERT_EQ(PiecesInGlass(glass_), 1);
        EXPECT_EQ(PieceNum(0), fruit);
        EXPECT_EQ(events.Lines(), (std::vector<std::string>{"click_button {\"add_fruit\":" + std::to_string(fruit) + "}"}));
      }
      TearDown();
    }
  }
}

TEST_F(FruitKeysTest, ALockedPieceOpenedThroughItsKeyDropsAtTheNextPress) {
  constexpr int kStrawberry = 3;
  StartScreen();
  ASSERT_TRUE(LockedInCatalogue(kStrawberry));
  PressKey(kStrawberry + 1);
  ASSERT_TRUE(NokAdsPopup::isOpen);
  PressKey(2);  // the popup covers the pad: the lemon's key rests
  EXPECT_EQ(PiecesInGlass(glass_), 0);
  NokAdsPopup::eventOk().OnNext(true);  // the advertisement was watched
  popup_->BtnNo();
  Frames(2);
  ASSERT_FALSE(NokAdsPopup::isOpen);
  EXPECT_EQ(Prefs::GetInt(FruitBtn::PrefKey(kStrawberry)), 1);
  PressKey(kStrawberry + 1);
  ASSERT_EQ(PiecesInGlass(glass_), 1);
  EXPECT_EQ(PieceNum(0), kStrawberry);
}

TEST_F(FruitKeysTest, KeysMeetTheGlasssLimitWithItsToast) {
  StartScreen();
  const int limit = glass_.game->maxFruitCount;
  for (int i = 0; i <= limit; ++i) PressKey(1);  // the ice, open in every catalogue
  EXPECT_EQ(PiecesInGlass(glass_), limit);
  EXPECT_EQ(controls_.toast->text, "Cannot add more objects");
}

TEST_F(FruitKeysTest, ZeroStandsThePhoneUprightAndDropsNothing) {
  StartScreen();
  PressKey(0);
  EXPECT_EQ(PiecesInGlass(glass_), 0);
  EXPECT_FALSE(NokAdsPopup::isOpen);
}

}  // namespace
}  // namespace game_test
