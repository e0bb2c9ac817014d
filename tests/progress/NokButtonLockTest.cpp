// The lock buttons: which lock id an item has, what a click on a locked item offers, what an
// accepted offer changes, and the cases around the stored state and god mode.
#include "progress/NokButtonLock.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/Prefs.h"
#include "progress/EconomyFixture.h"
#include "progress/ProgressFixture.h"

namespace {

using economy_test::EconomyTest;
using Kind = NokButtonLock::TypeButtonLock;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two recorders follow what a button reports: passedOn gets "name#id" for each click let through,
// bought gets the name of each item paid for with coins. Tests tell the outcomes apart by which of
// the two lists has grown.
class NokButtonLockTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    AddPopup();
    passedOn_ = NokButtonLock::onClickLockButton().Subscribe([this](NokButtonLock* const& b) {
      passedOn.push_back(b->nameObject + "#" + std::to_string(b->id));
    });
    bought_ = NokButtonLock::buyEvent().Subscribe([this](const std::string& name) { bought.push_back(name); });
  }
  // Both recorders hold this, and the events they listen to are static and outlive the fixture.
  // They must be disposed here, or a later click would write into a destroyed object.
  void TearDown() override {
    passedOn_.Dispose();
    bought_.Dispose();
    EconomyTest::TearDown();
  }

  // A lock list, seeded into the store as the first run does it, and a balance.
  void Start(std::vector<DataBase::LockElement> locks, int coins) {
    // The list has to be in place before the store is set up, because that is when each listed
    // item gets its stored state. An item listed later has a price but no key, and so reads as
    // open.
    SetLockList(std::move(locks));
    setting->Init();
    setting->coin.SetValue(coins);
    Frame();  // the progress store starts
  }

  // Builds a button with its lock picture and switches it on last. The order matters: price, lock
  // state and picture are worked out on enabling, so fields filled in afterwards would not be
  // seen. Tests with two buttons need different positions, or one would cover the other and take
  // its taps.
  NokButtonLock* AddLock(const std::string& nameObject, int id, Kind kind, int typeNum, const std::string& idText = "",
                         Vector2 position = {0, 300}) {
    GameObject* go = AddObject(nameObject + std::to_string(id), {150, 150}, position);
    go->AddComponent<Image>();
    GameObject* picture = AddObject("lock", {40, 40}, {50, 50}, go->transform());
    // Each call replaces this pointer, so LockShown speaks only of the button added last.
    lockPicture = picture->AddComponent<Image>();
    picture->SetActive(true);
    auto* button = go->AddComponent<NokButtonLock>();
    button->nameObject = nameObject;
    button->id = id;
    button->typeButton = kind;
    button->typeNum = typeNum;
    button->idText = idText;
    button->lockImage = Ref<Image>(lockPicture);
    go->SetActive(true);
    return button;
  }
  // Switching off and on makes the button read the selected drink, the stored state and god mode
  // afresh, as when its screen is shown again.
  static void Reenable(NokButtonLock* button) {
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
  }
  bool LockShown() const { return lockPicture->gameObject()->activeSelf(); }

  std::vector<std::string> passedOn;
  std::vector<std::string> bought;
  Image* lockPicture = nullptr;

 private:
  rx::Subscription passedOn_, bought_;
};

// choose is the selected drink. It enters the id only for openOne; a non-empty idText replaces the
// whole number form.
struct LockIdCase {
  Kind kind;
  int typeNum, id;
  std::string idText;
  int choose;
  std::string expected;
};

class LockIdTest : public NokButtonLockTest, public ::testing::WithParamInterface<LockIdCase> {};

// The id must be the same text for the price, the stored state and the purchase.
TEST_P(LockIdTest, PricesReadsAndStoresTheItemUnderItsLockId) {
  const LockIdCase& c = GetParam();
  // Only the expected id has a price. A button that built any other text would find no price, end
  // up with cost 0 and let the click through without an offer.
  Start({{c.expected, 30}}, 50);
  setting->choose = c.choose;
  NokButtonLock* button = AddLock("item", c.id, c.kind, c.typeNum, c.idText);
  EXPECT_EQ(button->LockId(), c.expected);
  EXPECT_EQ(button->cost, 30);
  // numLock says how the item can be had: 0 is open, 1 takes an advertisement, 2 takes coins.
  EXPECT_EQ(button->numLock.Value(), 2);

  Tap(button->gameObject());
  Tap(yes);
  // The store holds 1 for locked and 0 for opened. The default of -7 is neither, so a key that was
  // never written can't pass for an opened item. The balance goes from 50 to 50 - 30 = 20.
  EXPECT_EQ(Prefs::GetInt(c.expected, -7), 0);
  EXPECT_EQ(setting->coin.Value(), 20);
}

// The number form is drink, typeNum, id. With drink 3, openOne 2 and 0 give "3_2_0", while
// openAllChoose 0 and 2 give "0_0_2", the drink being replaced by 0. In the last row free text
// spells the same key, which lets a button with another id share that lock.
INSTANTIATE_TEST_SUITE_P(
    NumbersOrFreeText, LockIdTest,
    ::testing::Values(LockIdCase{Kind::openOne, 2, 0, "", 3, "3_2_0"},          // the selected drink first
                      LockIdCase{Kind::openAllChoose, 0, 2, "", 3, "0_0_2"},    // one lock for all drinks
                      LockIdCase{Kind::openConstantly, 1, 12, "", 3, "0_1_12"},
                      LockIdCase{Kind::openOne, -1, -5, "", -2, "-2_-1_-5"},     // minus signs, no padding
                      LockIdCase{Kind::openOne, 1, 4, "bonus_skin", 3, "bonus_skin"},
                      LockIdCase{Kind::openAllChoose, 0, 7, "0_0_2", 0, "0_0_2"}));

// The sign of cost picks the kind of lock: 0 is free, -1 asks for an advertisement, and a positive
// number is a price in coins. For a price, the balance then decides between an offer to buy and an
// offer to earn coins.
struct EconomyCase {
  const char* name;
  int cost, coins;
  Kind kind;
  int numLock;          // at enable
  bool lockShown;       // the lock picture at enable
  std::string offer;    // the popup's text; empty: no popup, the click is passed on
  int coinsAfter;       // once the offer is accepted
  int storedAfter;      // the item's key once the offer is accepted
  int numLockAfter;
  bool passedOnAfter;   // the accepted offer passed the click on
  bool boughtAfter;
};

class EconomyTableTest : public NokButtonLockTest, public ::testing::WithParamInterface<EconomyCase> {};

TEST_P(EconomyTableTest, AClickOffersWhatTheCostAndBalanceCallForAndAcceptingGrantsIt) {
  const EconomyCase& c = GetParam();
  SetTestMode(true);  // advertisements are granted without being shown
  Start({{"0_0_2", c.cost}}, c.coins);
  NokButtonLock* button = AddLock("choose", 2, c.kind, 0);
  EXPECT_EQ(button->numLock.Value(), c.numLock);
  EXPECT_EQ(LockShown(), c.lockShown);

  Tap(button->gameObject());
  // An open item ends here: its click has already been passed on and there is no offer to accept.
  if (c.offer.empty()) {
    EXPECT_FALSE(NokAdsPopup::isOpen);
    EXPECT_THAT(passedOn, ElementsAre("choose#2"));
    return;
  }
  ASSERT_TRUE(NokAdsPopup::isOpen);
  EXPECT_EQ(messageText->text, c.offer);
  EXPECT_THAT(passedOn, IsEmpty()) << "a locked item's click is not passed on";

  Tap(yes);
  EXPECT_EQ(setting->coin.Value(), c.coinsAfter);
  // The balance is checked in the store as well as in memory, so coins spent or earned can't come
  // back after a restart.
  EXPECT_EQ(Prefs::GetInt("coin", -7), c.coinsAfter);
  EXPECT_EQ(Prefs::GetInt("0_0_2", -7), c.storedAfter);
  EXPECT_EQ(button->numLock.Value(), c.numLockAfter);
  EXPECT_EQ(passedOn.size(), c.passedOnAfter ? 1u : 0u);
  EXPECT_EQ(bought, c.boughtAfter ? std::vector<std::string>{"choose"} : std::vector<std::string>{});
  // An openConstantly button leaves its picture alone, so the link between picture and numLock
  // holds only for the other kinds. The picture shows for an advertisement lock (1) and not for a
  // price (2).
  if (c.kind != Kind::openConstantly) {
    EXPECT_EQ(LockShown(), c.numLockAfter == 1);
  }
}

// In the Shortfall row 30 - 10 = 20 coins are missing, and the accepted ad adds 50, giving 60; the
// item itself stays locked, with 1 in the store. With the least int, 30 + 2147483648 = 2147483678
// no longer fits an int, so the difference needs a wider type; the reward then gives -2147483648 +
// 50 = -2147483598. That least value is written as a subtraction because 2147483648 alone is not
// an int.
INSTANTIATE_TEST_SUITE_P(
    EveryRow, EconomyTableTest,
    ::testing::Values(
        EconomyCase{"Free", 0, 10, Kind::openAllChoose, 0, false, "", 10, 0, 0, true, false},
        EconomyCase{"AdvertisementOpens", -1, 10, Kind::openAllChoose, 1, true, "Open new element for viewing ads?", 10,
                    0, 0, false, false},
        EconomyCase{"Purchase", 30, 50, Kind::openAllChoose, 2, false, "Buy the selected item for <b>30</b> coins?", 20,
                    0, 0, false, true},
        EconomyCase{"PurchaseWithTheExactBalance", 30, 30, Kind::openAllChoose, 2, false,
                    "Buy the selected item for <b>30</b> coins?", 0, 0, 0, false, true},
        EconomyCase{"Shortfall", 30, 10, Kind::openAllChoose, 2, false,
                    "Not enough <b>20</b> coins.\nView ads and get <b>50</b> coins?", 60, 1, 2, false, false},
        // A hand-edited debt far below zero: the shortfall is counted without wrapping round.
        EconomyCase{"ShortfallFromTheLeastBalance", 30, -2147483647 - 1, Kind::openAllChoose, 2, false,
                    "Not enough <b>2147483678</b> coins.\nView ads and get <b>50</b> coins?", -2147483598, 1, 2, false,
                    false},
        // Each use costs an advertisement; nothing is stored and the click goes on.
        EconomyCase{"AdvertisementEveryUse", -1, 10, Kind::openConstantly, 1, true, "Open new element for viewing ads?",
                    10, 1, 1, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The button is not enabled again between the clicks, so the purchase itself must have set numLock
// to 0. If it hadn't, the second click would lead to another offer for an item already paid for.
TEST_F(NokButtonLockTest, AfterAPurchaseTheNextClickIsPassedOn) {
  Start({{"0_0_2", 30}}, 50);
  NokButtonLock* button = AddLock("choose", 2, Kind::openAllChoose, 0);
  Tap(button->gameObject());
  Tap(yes);
  ASSERT_EQ(setting->coin.Value(), 20);
  Tap(button->gameObject());
  EXPECT_FALSE(NokAdsPopup::isOpen);
  EXPECT_THAT(passedOn, ElementsAre("choose#2"));
}

// Accepting the advertisement only fills the purse, 10 + 50 = 60, and doesn't go on to buy. The
// next click weighs the new balance and now offers the purchase, which leaves 60 - 30 = 30.
TEST_F(NokButtonLockTest, AShortfallThenAnAdvertisementThenThePurchase) {
  SetTestMode(true);
  Start({{"0_0_2", 30}}, 10);
  NokButtonLock* button = AddLock("choose", 2, Kind::openAllChoose, 0);
  Tap(button->gameObject());
  Tap(yes);
  EXPECT_EQ(setting->coin.Value(), 60);
  EXPECT_FALSE(setting->GetOpenItem("0_0_2"));

  Tap(button->gameObject());
  EXPECT_EQ(messageText->text, "Buy the selected item for <b>30</b> coins?");
  Tap(yes);
  EXPECT_EQ(setting->coin.Value(), 30);
  EXPECT_TRUE(setting->GetOpenItem("0_0_2"));
}

// If the first offer's reaction were still waiting, the Yes to the second would pay for both: 50 -
// 30 - 20 = 0 instead of 50 - 20 = 30. The back key is pressed after No as well, to show that it
// doesn't revive the closed offer.
TEST_F(NokButtonLockTest, ADeclinedOfferChangesNothingAndItsReactionNeverRunsLater) {
  Start({{"0_0_2", 30}, {"0_0_3", 20}}, 50);
  NokButtonLock* first = AddLock("choose", 2, Kind::openAllChoose, 0, "", {-200, 300});
  NokButtonLock* second = AddLock("choose", 3, Kind::openAllChoose, 0, "", {200, 300});
  Tap(first->gameObject());
  Tap(no);
  BackKeyFrame();
  Tap(second->gameObject());
  Tap(yes);
  EXPECT_EQ(setting->coin.Value(), 30) << "only the second item was paid for";
  EXPECT_FALSE(setting->GetOpenItem(0, 0, 2));
  EXPECT_TRUE(setting->GetOpenItem(0, 0, 3));
  EXPECT_EQ(first->numLock.Value(), 2);
}

// The drink is part of the key, so one button stands for two locks, "0_2_0" and "1_2_0". A change
// of choose is noticed at the next enable, which is why each switch is followed by Reenable. Going
// back to drink 0 must show it still open.
TEST_F(NokButtonLockTest, AnAdvertisementLockOfKindOpenOneIsOpenedOncePerDrink) {
  SetTestMode(true);
  Start({{"0_2_0", -1}, {"1_2_0", -1}}, 0);
  setting->choose = 0;
  NokButtonLock* button = AddLock("item", 0, Kind::openOne, 2);
  EXPECT_TRUE(LockShown());
  Tap(button->gameObject());
  Tap(yes);
  EXPECT_FALSE(LockShown());
  EXPECT_EQ(Prefs::GetInt("0_2_0", -7), 0);

  setting->choose = 1;
  Reenable(button);
  EXPECT_EQ(button->chooseNum, 1);
  EXPECT_TRUE(LockShown()) << "the next drink has its own lock";
  Tap(button->gameObject());
  EXPECT_TRUE(NokAdsPopup::isOpen);

  // The offer for drink 1 is declined, so the open lock seen next can only come from what was
  // stored for drink 0.
  Tap(no);
  setting->choose = 0;
  Reenable(button);
  EXPECT_FALSE(LockShown());
}

// Each accepted ad passes on exactly one click, and the stored 1 and numLock 1 stay as they were;
// otherwise the second use would be free. The picture is hidden beforehand and must still be
// hidden after three uses.
TEST_F(NokButtonLockTest, AnOpenConstantlyItemAsksForAnAdvertisementAtEveryUseAndNeverStores) {
  SetTestMode(true);
  Start({{"ad_every_use", -1}}, 0);
  NokButtonLock* button = AddLock("item", 0, Kind::openConstantly, 0, "ad_every_use");
  lockPicture->gameObject()->SetActive(false);  // its picture is the scene's business
  for (int use = 1; use <= 3; ++use) {
    Tap(button->gameObject());
    ASSERT_TRUE(NokAdsPopup::isOpen) << use;
    Tap(yes);
    EXPECT_EQ(passedOn.size(), static_cast<size_t>(use));
    EXPECT_EQ(Prefs::GetInt("ad_every_use", -7), 1);
    EXPECT_EQ(button->numLock.Value(), 1);
  }
  EXPECT_FALSE(LockShown());
}

// The price is found, yet the item counts as open: a price locks nothing unless the store also
// holds a locked state for the key.
TEST_F(NokButtonLockTest, AnItemWhoseKeyIsMissingReadsAsOpen) {
  Start({{"0_1_3", 30}}, 0);
  SetLockList({{"0_1_3", 30}, {"0_1_9", 30}});  // listed after the store was seeded
  NokButtonLock* button = AddLock("choose", 9, Kind::openAllChoose, 1);
  EXPECT_EQ(button->cost, 30);
  EXPECT_EQ(button->numLock.Value(), 0);
  Tap(button->gameObject());
  EXPECT_THAT(passedOn, ElementsAre("choose#9"));
}

TEST_F(NokButtonLockTest, AnIdNotInTheLockListIsWarnedAtEachEnableAndBehavesAsOpen) {
  Start({{"0_1_3", 30}}, 0);
  // The recorder must exist before the button is added, since the first of the two warnings comes
  // from the enabling inside AddLock. The exact match also rules out a second warning per enable.
  progress_test::LogRecorder log;
  NokButtonLock* button = AddLock("choose", 5, Kind::openAllChoose, 7);
  Reenable(button);
  EXPECT_THAT(log.lines, ElementsAre("Цена не найдена <b>0_7_5</b>", "Цена не найдена <b>0_7_5</b>"));
  EXPECT_EQ(button->cost, 0);
  Tap(button->gameObject());
  EXPECT_THAT(passedOn, ElementsAre("choose#5"));
}

// The picture and the click look at god mode at different moments: the picture when the button is
// enabled, the click when it happens. So for a while a lock is drawn on an item that already lets
// clicks through.
TEST_F(NokButtonLockTest, GodModeKeepsTheShownLockUntilTheNextEnableButPassesClicksOnAtOnce) {
  Start({{"0_0_2", -1}}, 0);
  NokButtonLock* button = AddLock("choose", 2, Kind::openAllChoose, 0);
  ASSERT_TRUE(LockShown());
  setting->OnLockAllItem();
  EXPECT_TRUE(LockShown());
  Tap(button->gameObject());
  EXPECT_FALSE(NokAdsPopup::isOpen);
  EXPECT_THAT(passedOn, ElementsAre("choose#2"));
  Reenable(button);
  EXPECT_FALSE(LockShown());
  EXPECT_EQ(Prefs::GetInt("0_0_2", -7), 1) << "god mode stores nothing";
}

TEST_F(NokButtonLockTest, ADisabledButtonNeitherOffersNorPassesOn) {
  Start({{"0_0_2", 30}}, 50);
  NokButtonLock* button = AddLock("choose", 2, Kind::openAllChoose, 0);
  button->gameObject()->SetActive(false);
  // The click is published straight to the shared event, not tapped, so that the button itself and
  // not the input handling has to ignore it while disabled.
  NokButton::onClick().OnNext(button);
  EXPECT_FALSE(NokAdsPopup::isOpen);
  EXPECT_THAT(passedOn, IsEmpty());
}

// Both items are free, so both clicks are passed on and only the name filter can keep one out. The
// ids are equal as well, which leaves the free text to show whose click arrived.
TEST_F(NokButtonLockTest, AsObservablePicksThePassedOnClicksOfOneName) {
  Start({{"free_a", 0}, {"free_b", 0}}, 0);
  NokButtonLock* drink = AddLock("choose", 1, Kind::openAllChoose, 0, "free_a", {-200, 300});
  NokButtonLock* other = AddLock("other", 1, Kind::openAllChoose, 0, "free_b", {200, 300});
  // The subscription outlives the test: it holds its own list.
  auto chosen = std::make_shared<std::vector<std::string>>();
  NokButtonLock::AsObservable("choose", [chosen](NokButtonLock* b) { chosen->push_back(b->idText); });
  Tap(other->gameObject());
  Tap(drink->gameObject());
  EXPECT_THAT(*chosen, ElementsAre("free_a"));
}

}  // namespace
