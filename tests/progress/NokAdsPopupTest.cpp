// The offer popup: its texts, the pause while it is open, the ways it closes, and how Yes
// reaches an advertisement (or, with none, the failure toast or the test-mode reward).
#include "progress/NokAdsPopup.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/ui/Canvas.h"
#include "progress/EconomyFixture.h"
#include "progress/ProgressFixture.h"

namespace {

using economy_test::EconomyTest;
using economy_test::FakeRewardedAd;
using economy_test::FakeSecondNetwork;

// The four numbers go to NokAdsPopup::Init in this order, and a row holds 0 for numbers its offer
// doesn't print. expected is the whole message, bold tags included, so a change of a single
// character in either language fails a row.
struct TextCase {
  int num, reward, cost, coin;
  const char* lang;
  std::string expected;
};

class NokAdsPopupTextTest : public EconomyTest, public ::testing::WithParamInterface<TextCase> {};

// The language is set before Init because the text is picked while opening. The rows whose type
// has no text expect the label's earlier content, which shows that Init doesn't blank the label
// for a type it doesn't know.
TEST_P(NokAdsPopupTextTest, ShowsTheOfferInTheDevicesLanguage) {
  const TextCase& c = GetParam();
  SystemLanguage::Override(c.lang);
  AddPopup();
  NokAdsPopup::Init(c.num, c.reward, c.cost, c.coin);
  EXPECT_EQ(messageText->text, c.expected);
}

// Type 1 prints the shortfall, cost minus coin, and then the reward. In its English row 80 - 30 =
// 50 happens to equal the reward, so the Russian row is the one that tells the two numbers apart:
// 30 - 10 = 20 missing against 50 offered.
INSTANTIATE_TEST_SUITE_P(
    EveryTypeInBothLanguages, NokAdsPopupTextTest,
    ::testing::Values(
        TextCase{0, 50, 0, 0, "en", "View ads and get <b>50</b> coins?"},
        TextCase{0, 50, 0, 0, "ru", "Посмотреть рекламу и получить <b>50</b> монет?"},
        TextCase{1, 50, 80, 30, "en", "Not enough <b>50</b> coins.\nView ads and get <b>50</b> coins?"},
        TextCase{1, 50, 30, 10, "ru", "Не хватает <b>20</b> монет.\nПосмотреть рекламу и получить <b>50</b> монет?"},
        TextCase{2, 0, 30, 0, "en", "Buy the selected item for <b>30</b> coins?"},
        TextCase{2, 0, 30, 0, "ru", "Купить выбранный элемент за <b>30</b> монет?"},
        TextCase{3, 0, 0, 0, "en", "Open new element for viewing ads?"},
        TextCase{3, 0, 0, 0, "ru", "Открыть новый элемент за просмотр рекламы?"},
        // Any language but Russian reads English.
        TextCase{2, 0, 45, 0, "de", "Buy the selected item for <b>45</b> coins?"},
        // A type with no text leaves the text as it was.
        TextCase{7, 50, 30, 10, "en", "authored"}, TextCase{-1, 0, 0, 0, "ru", "authored"}));

// Both openings use one popup, so a language remembered from its creation or from the first
// opening would leave the Russian text in place the second time.
TEST_F(EconomyTest, TheLanguageIsChosenAtEachOpening) {
  AddPopup();
  SystemLanguage::Override("ru");
  NokAdsPopup::Init(3, 0, 0, 0);
  EXPECT_EQ(messageText->text, "Открыть новый элемент за просмотр рекламы?");
  SystemLanguage::Override("en");
  NokAdsPopup::Init(3, 0, 0, 0);
  EXPECT_EQ(messageText->text, "Open new element for viewing ads?");
}

// The ways an open popup closes; each must give back the time scale from before it opened.
enum class Close { No, BackKey, BuyYes, YesWithoutAd, YesTestMode };

// type has to suit the way out: an offer bought with coins (2) is granted by Yes alone, while the
// advertisement offers (1 and 3) need an ad or test mode before anything is granted.
struct CloseCase {
  const char* name;
  Close how;
  int type;
  bool granted;  // eventOk published
};

class PopupCloseTest : public EconomyTest, public ::testing::WithParamInterface<CloseCase> {
 protected:
  NokAdsPopup* popup = nullptr;
  // BuyYes and YesWithoutAd are the same tap; what separates them is the offer type given to Init
  // beforehand. Test mode is switched on only after the popup has opened, so it has to be looked
  // up when Yes is pressed and not when the offer is made.
  void CloseBy(Close how) {
    switch (how) {
      case Close::No: Tap(no); break;
      case Close::BackKey:
        BackKeyFrame();
        break;
      case Close::BuyYes:
      case Close::YesWithoutAd: Tap(yes); break;
      case Close::YesTestMode:
        SetTestMode(true);
        Tap(yes);
        break;
    }
  }
};

TEST_P(PopupCloseTest, PausesWhileOpenAndRestoresTheTimeScaleWhenItCloses) {
  const CloseCase& c = GetParam();
  popup = AddPopup();
  Frame();
  // A scale other than the usual 1 is needed here: a popup that simply wrote 1 on closing would
  // otherwise pass unnoticed.
  Time::timeScale = 0.5f;
  // The counter starts before the opening and stays for the whole case, so a grant published too
  // early would be counted as well.
  OkCounter ok;

  NokAdsPopup::Init(c.type, 50, 30, 0);
  EXPECT_TRUE(NokAdsPopup::isOpen);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_EQ(Time::timeScale, 0);
  // Exact comparison of the two times is sound, as a scale of 0 adds nothing to the game time in
  // each of the three frames.
  const double before = Time::time;
  Frames(3);
  EXPECT_EQ(Time::time, before) << "game time stands still while the popup is open";

  CloseBy(c.how);
  EXPECT_FALSE(NokAdsPopup::isOpen);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(Time::timeScale, 0.5f);
  EXPECT_EQ(ok.count, c.granted ? 1 : 0);
}

// The last argument turns the name column into the test's name, so names must be unique and free
// of spaces and punctuation, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(EveryWayOut, PopupCloseTest,
                         ::testing::Values(CloseCase{"No", Close::No, 2, false},
                                           CloseCase{"BackKey", Close::BackKey, 0, false},
                                           CloseCase{"BuyYes", Close::BuyYes, 2, true},
                                           CloseCase{"YesWithoutAd", Close::YesWithoutAd, 1, false},
                                           CloseCase{"YesTestMode", Close::YesTestMode, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// At the second Init the scale is already 0. If it were saved again, the 0.5 would be lost and
// closing would put back 0, leaving the game frozen with no popup to close.
TEST_F(EconomyTest, OpeningAgainWhileOpenKeepsTheTimeScaleFromBeforeTheFirstOpening) {
  AddPopup();
  Time::timeScale = 0.5f;
  NokAdsPopup::Init(2, 0, 30, 0);
  NokAdsPopup::Init(3, 0, 0, 0);
  Tap(no);
  EXPECT_EQ(Time::timeScale, 0.5f) << "the game must not stay stopped";
}

// Restoring belongs to the hiding of the object itself, not to the buttons: here SetActive(false)
// is called directly, with no tap and no back key, and the saved scale must still return.
TEST_F(EconomyTest, HidingThePopupAlwaysPutsBackTheTimeScaleItKeeps) {
  struct Case {
    const char* what;
    bool opened;  // through Init, else shown as a scene may store it
  };
  for (const Case c : {Case{"opened", true}, Case{"shown without an opening", false}}) {
    SCOPED_TRACE(c.what);
    NokAdsPopup* popup = AddPopup();
    Time::timeScale = 0.5f;
    if (c.opened) {
      NokAdsPopup::Init(2, 0, 30, 0);
    } else {
      // Without Init nobody has saved a scale, so the test writes the kept value itself before
      // showing the object. Hiding must then bring back this 0.5 and not the 0 set afterwards.
      popup->tempTimeScale = 0.5f;
      popup->gameObject()->SetActive(true);
      Time::timeScale = 0;  // whatever stopped the game meanwhile
    }
    popup->gameObject()->SetActive(false);
    EXPECT_FALSE(NokAdsPopup::isOpen);
    EXPECT_EQ(Time::timeScale, 0.5f);
    // The popup is removed at once so that the next pass, which adds its own, never has two in the
    // scene for Init to choose from.
    Object::DestroyNow(popup->gameObject());
  }
}

// Accepting has a fixed order: hide the popup, restore the scale, then publish eventOk. A reaction
// may therefore rely on running game time or open another offer without its state being
// overwritten by the closing of this one.
TEST_F(EconomyTest, WhenTheCallersReactionRunsThePopupHasClosedAndTheTimeScaleIsBack) {
  NokAdsPopup* popup = AddPopup();
  Time::timeScale = 0.75f;
  NokAdsPopup::Init(2, 0, 30, 0);
  // The expectations inside the reaction count for nothing if it is never called, so this flag
  // proves that it was.
  bool ran = false;
  NokAdsPopup::eventOk()
      .First()
      .Subscribe([&](const bool& value) {
        ran = true;
        EXPECT_TRUE(value);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        EXPECT_FALSE(NokAdsPopup::isOpen);
        EXPECT_EQ(Time::timeScale, 0.75f);
      })
      .AddTo(NokAdsPopup::disPopup());
  Tap(yes);
  EXPECT_TRUE(ran);
}

// Callers subscribe after Init and tie the subscription to disPopup, which the next Init empties.
// Without that, the Yes to the second offer would also run the reaction to the first, and a caller
// would be paid or charged for something the player declined. Subscribing before Init would lose
// the reaction in the same way.
TEST_F(EconomyTest, ADeclinedOffersReactionIsEndedByTheNextOpeningAndNeverRuns) {
  AddPopup();
  int declined = 0, accepted = 0;
  NokAdsPopup::Init(2, 0, 30, 0);
  NokAdsPopup::eventOk().First().Subscribe([&](const bool&) { ++declined; }).AddTo(NokAdsPopup::disPopup());
  Tap(no);

  NokAdsPopup::Init(2, 0, 40, 0);
  NokAdsPopup::eventOk().First().Subscribe([&](const bool&) { ++accepted; }).AddTo(NokAdsPopup::disPopup());
  Tap(yes);
  EXPECT_EQ(declined, 0);
  EXPECT_EQ(accepted, 1);
}

// The back key is tried first with the popup closed, where it must neither show the popup nor
// touch the scale, and then with it open.
TEST_F(EconomyTest, TheBackKeyOnlyClosesAnOpenPopup) {
  NokAdsPopup* popup = AddPopup();
  BackKeyFrame();
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(Time::timeScale, 1);

  NokAdsPopup::Init(0, 50, 0, 0);
  // A frame without the key comes first, so the later closing can be put down to the key and not
  // to the mere passing of a frame.
  QuietFrame();
  EXPECT_TRUE(popup->gameObject()->activeSelf()) << "no back key, no close";
  BackKeyFrame();
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(Time::timeScale, 1);
}

// No network is installed and test mode is not switched on, so Yes has no advertisement to turn
// to. The popup still closes, which gives the player the game back instead of a paused screen.
TEST_F(EconomyTest, WithNoAdvertisementYesClosesWithTheFailureToastAndGrantsNothing) {
  AddPopup();
  // One counter spans both languages, so a grant in either pass would show in the final check.
  OkCounter ok;
  struct Case {
    const char* lang;
    const char* toast;
  };
  for (const Case& c : {Case{"en", "Failed to load the video. Check internet connection"},
                        Case{"ru", "Не удалось загрузить видео. Проверьте соединение с интернетом"}}) {
    SystemLanguage::Override(c.lang);
    NokAdsPopup::Init(0, 50, 0, 0);
    Tap(yes);
    EXPECT_FALSE(NokAdsPopup::isOpen);
    EXPECT_EQ(toastText->text, c.toast);
  }
  EXPECT_EQ(ok.count, 0);
}

// A new counter in each pass expects exactly one grant per Yes. The toast is compared after each
// language change, so a text kept from the first pass would fail the second.
TEST_F(EconomyTest, TestModeGrantsTheOfferWithoutAnAdvertisementAndSaysSoInTheDevicesLanguage) {
  AddPopup();
  SetTestMode(true);
  struct Case {
    const char* lang;
    const char* toast;
  };
  for (const Case& c : {Case{"ru", "Награда за рекламу.\nВ тестовом режиме"}, Case{"en", "Ad reward.\nIn test mode"}}) {
    SystemLanguage::Override(c.lang);
    OkCounter ok;
    NokAdsPopup::Init(3, 0, 0, 0);
    Tap(yes);
    EXPECT_FALSE(NokAdsPopup::isOpen);
    EXPECT_EQ(toastText->text, c.toast);
    EXPECT_EQ(ok.count, 1);
  }
}

// The second network is installed and ready, yet test mode grants the reward before it is asked:
// its list of shown placements stays empty while the grant is still counted.
TEST_F(EconomyTest, TestModeNeverUsesTheSecondNetwork) {
  AddPopup();
  FakeSecondNetwork& network = InstallSecondNetwork();
  SetTestMode(true);
  OkCounter ok;
  NokAdsPopup::Init(0, 50, 0, 0);
  Tap(yes);
  EXPECT_TRUE(network.shown.empty());
  EXPECT_EQ(ok.count, 1);
}

// A single flag is enough here, because with this network the popup closes exactly when the reward
// is granted.
struct SecondNetworkCase {
  const char* name;
  adsdk::SecondShowResult result;
  bool granted;
};

class SecondNetworkTest : public EconomyTest, public ::testing::WithParamInterface<SecondNetworkCase> {};

// The result arrives on a foreign thread, where neither scene objects nor the time scale may be
// touched. It is therefore kept until the main thread runs a frame, and only there does it publish
// eventOk and close the popup.
TEST_P(SecondNetworkTest, TheResultFromTheNetworksThreadActsOnTheMainThreadAtTheNextFrame) {
  const SecondNetworkCase& c = GetParam();
  NokAdsPopup* popup = AddPopup();
  FakeSecondNetwork& network = InstallSecondNetwork();
  const auto mainThread = std::this_thread::get_id();
  // A default thread id stands for no thread at all, so it doubles as the sign that the reaction
  // has not run yet.
  std::thread::id grantedOn;
  NokAdsPopup::Init(1, 50, 80, 30);
  NokAdsPopup::eventOk()
      .First()
      .Subscribe([&](const bool&) { grantedOn = std::this_thread::get_id(); })
      .AddTo(NokAdsPopup::disPopup());

  Tap(yes);
  EXPECT_EQ(network.shown, std::vector<std::string>{"rewardedVideo"});
  EXPECT_TRUE(popup->gameObject()->activeSelf()) << "open while the advertisement runs";

  network.AnswerFromWorker(c.result);
  EXPECT_EQ(grantedOn, std::thread::id()) << "nothing acts inside the network's callback";
  Frames(2);
  if (c.granted) {
    EXPECT_EQ(grantedOn, mainThread);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale, 1);
  } else {
    EXPECT_EQ(grantedOn, std::thread::id());
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "a skipped or failed advertisement leaves it open";
    EXPECT_EQ(Time::timeScale, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryResult, SecondNetworkTest,
                         ::testing::Values(SecondNetworkCase{"Finished", adsdk::SecondShowResult::Finished, true},
                                           SecondNetworkCase{"Skipped", adsdk::SecondShowResult::Skipped, false},
                                           SecondNetworkCase{"Failed", adsdk::SecondShowResult::Failed, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first offer's ad is still running when the player goes back and opens a purchase. If its
// late Finished result were accepted, it would be taken as a Yes to the new offer, and an item
// costing 30 coins would be granted without a tap. The new popup must also stay open.
TEST_F(EconomyTest, ALateSecondNetworkResultAfterTheNextOpeningGrantsNothing) {
  AddPopup();
  FakeSecondNetwork& network = InstallSecondNetwork();
  OkCounter ok;
  NokAdsPopup::Init(0, 50, 0, 0);
  Tap(yes);
  BackKeyFrame();
  NokAdsPopup::Init(2, 0, 30, 0);  // a new opening ends the old wait
  network.AnswerFromWorker(adsdk::SecondShowResult::Finished);
  Frames(2);
  EXPECT_EQ(ok.count, 0);
  EXPECT_TRUE(NokAdsPopup::isOpen);
}

// The three ends of a first-network ad lead to three different outcomes: reward and close, close
// without reward, or no reward with the popup left open for another try.
enum class Watch { ToTheEnd, ClosedEarly, FailedToShow };

// granted and staysOpen are separate because a skipped ad does neither: it gives nothing and still
// closes the popup.
struct FirstNetworkCase {
  const char* name;
  Watch watch;
  bool granted;
  bool staysOpen;
};

class FirstNetworkTest : public EconomyTest, public ::testing::WithParamInterface<FirstNetworkCase> {};

TEST_P(FirstNetworkTest, AFinishedAdGrantsASkippedOneClosesAFailedOneLeavesThePopupOpen) {
  const FirstNetworkCase& c = GetParam();
  NokAdsPopup* popup = AddPopup();
  FakeRewardedAd& ad = InstallAdMobWithController();
  // The second network is available on purpose, so that leaving it unused is a choice and not a
  // lack of alternatives.
  FakeSecondNetwork& second = InstallSecondNetwork();
  OkCounter ok;
  NokAdsPopup::Init(0, 50, 0, 0);
  Tap(yes);
  ASSERT_EQ(ad.shows, 1);
  EXPECT_TRUE(second.shown.empty());

  switch (c.watch) {
    case Watch::ToTheEnd: ad.Watched(); break;
    case Watch::ClosedEarly: ad.ClosedEarly(); break;
    case Watch::FailedToShow: ad.FailedToShow(); break;
  }
  Frames(2);
  EXPECT_EQ(ok.count, c.granted ? 1 : 0);
  EXPECT_EQ(popup->gameObject()->activeSelf(), c.staysOpen);
  // Nothing changed the scale before Init, so closing brings back 1, while a popup left open keeps
  // the game at 0.
  EXPECT_EQ(Time::timeScale, c.staysOpen ? 0 : 1);
  // A failed show uses up the ad, so the fake is told to deliver again and a new one is loaded
  // before the second Yes. The same subscription must survive the failure: the counter goes from 0
  // to 1 only after the second ad, the second show in all.
  if (c.staysOpen) {
    // Yes can be pressed again, and this time the ad is watched.
    ad.fills = true;
    ad.LoadAd({});
    Tap(yes);
    EXPECT_EQ(ad.shows, 2);
    ad.Watched();
    Frames(2);
    EXPECT_EQ(ok.count, 1);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(EveryResult, FirstNetworkTest,
                         ::testing::Values(FirstNetworkCase{"Finished", Watch::ToTheEnd, true, false},
                                           FirstNetworkCase{"Skipped", Watch::ClosedEarly, false, false},
                                           FirstNetworkCase{"Failed", Watch::FailedToShow, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EconomyTest, ARussianDeviceTakesTheSecondNetworkEvenWithAFirstNetworkAdLoaded) {
  SystemLanguage::Override("ru");
  AddPopup();
  FakeRewardedAd& ad = InstallAdMobWithController();
  FakeSecondNetwork& second = InstallSecondNetwork();
  // Without a loaded ad, the 0 shows below would prove nothing about the language rule.
  ASSERT_TRUE(Ads::AdmobController::isRewardLoaded());
  NokAdsPopup::Init(3, 0, 0, 0);
  Tap(yes);
  EXPECT_EQ(ad.shows, 0);
  EXPECT_EQ(second.shown, std::vector<std::string>{"rewardedVideo"});
}

// The shortcut of test mode comes after the first network in the order of choice: with an ad
// loaded, Yes shows it and the reward waits for Watched.
TEST_F(EconomyTest, TestModeStillShowsTheFirstNetworksAdOnAnEnglishDevice) {
  AddPopup();
  SetTestMode(true);
  FakeRewardedAd& ad = InstallAdMobWithController();
  OkCounter ok;
  NokAdsPopup::Init(0, 50, 0, 0);
  Tap(yes);
  EXPECT_EQ(ad.shows, 1);
  EXPECT_EQ(ok.count, 0) << "granted only once the ad is watched";
  ad.Watched();
  Frames(2);
  EXPECT_EQ(ok.count, 1);
}

TEST_F(EconomyTest, WithTheFirstNetworkEmptyARussianOrEnglishDeviceFallsBackToTheSecond) {
  AddPopup();
  // The first network is set up but has no ad to show, so Yes moves on to the second network
  // rather than giving up.
  InstallAdMobWithController(false);
  FakeSecondNetwork& second = InstallSecondNetwork();
  NokAdsPopup::Init(0, 50, 0, 0);
  Tap(yes);
  EXPECT_EQ(second.shown, std::vector<std::string>{"rewardedVideo"});
}

// The ad both takes the focus and earns the reward before the focus is back. At the loss of focus
// the popup is open and the scale is 0; code that noted this 0 and put it back when the focus
// returns would stop the game after the popup has already restored 1.
TEST_F(EconomyTest, AnAdWatchedWhileTheFocusIsAwayLeavesTheGameRunningWhenTheFocusReturns) {
  NokAdsPopup* popup = AddPopup();
  FakeRewardedAd& ad = InstallAdMobWithController();
  Time::timeScale = 1;
  NokAdsPopup::Init(0, 50, 0, 0);
  Tap(yes);
  Device::SendFocus(false);  // the advertisement takes the screen
  ad.Watched();
  Frames(2);  // the reward arrives before the advertisement has given the screen back
  // The focus may return only after the popup has closed; otherwise the order this test is about
  // would not have occurred.
  ASSERT_FALSE(popup->gameObject()->activeSelf());
  Device::SendFocus(true);
  EXPECT_EQ(Time::timeScale, 1);
}

// No popup is added. Init must find that out before it pauses the game, since with nothing on
// screen to close, a scale of 0 would stay for good.
TEST_F(EconomyTest, WithoutAPopupInTheLoadedScenesNothingOpens) {
  progress_test::LogRecorder log;
  NokAdsPopup::Init(2, 0, 30, 0);
  EXPECT_FALSE(NokAdsPopup::isOpen);
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_THAT(log.lines, ::testing::Contains("Не могу найти popup с рекламой"));
}

TEST_F(EconomyTest, ShowTestCoversTheScreenForHalfASecondOfGameTime) {
  NokAdsPopup* popup = AddPopup();
  popup->ShowTest();
  // The overlay isn't handed out by ShowTest, so it is searched for by its text among the objects
  // active in the scene. The search is repeated for each check instead of reusing label, which may
  // point to a destroyed object once the overlay is gone.
  auto findOverlayText = [] {
    Text* found = nullptr;
    ObjectLookup::ForEachObject([&](GameObject& go) {
      if (Text* t = go.GetComponent<Text>(); t && t->text == "ADS SHOW" && go.activeInHierarchy()) found = t;
    });
    return found;
  };
  Text* label = findOverlayText();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->fontSize, 50);
  EXPECT_EQ(label->color, Color(0, 1, 0, 1));
  Canvas* overlay = Canvas::RootOf(label->transform());
  // A label without a canvas would not be drawn, and the order comparison below would read through
  // a null pointer.
  ASSERT_NE(overlay, nullptr);
  EXPECT_NE(overlay, canvas) << "its own canvas, over the game's";
  EXPECT_GT(overlay->sortingOrder, canvas->sortingOrder);
  // The overlay lasts 0.5 seconds: at 0.4 it must still be there, and at 0.4 + 0.2 = 0.6 it must
  // be gone. The margins on both sides keep frame rounding from deciding the result.
  Run(0.4);
  EXPECT_NE(findOverlayText(), nullptr);
  Run(0.2);
  EXPECT_EQ(findOverlayText(), nullptr);
}

}  // namespace
