// The start scene's controller: start-up, the three kinds of screen change, the back key's
// rules, the hidden unlock's hold, the drink choice and the two links.
#include <cmath>

#include "MainFixture.h"
#include "app/LoadScreen.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/ObjectCopy.h"
#include "platform/engine/Templates.h"
#include "progress/NokAdsPopup.h"
#include "progress/NokButtonLock.h"
#include "support/AnalyticsEvents.h"
#include "support/BackKey.h"

namespace app_test {
namespace {

using Events = testsupport::AnalyticsEvents;

// Drives the controller through clicks, back key presses and direct changeScreen calls, then
// checks the screens, the stored values and the ad controller. Every test builds its scene with
// MakeScene, after writing any stored value that start-up is to read. A change in mode 0 is
// finished when the call returns; modes 1 and 2 take 0.3 s, so tests step about 20 frames before
// relying on the new screen.
TEST_F(MainTest, StartUpLoadsTheProgressAndResumesTime) {
  Prefs::SetInt("version", 1);
  Prefs::SetInt("coin", 120);
  // Stopped on purpose, so the 1 read below can only have come from start-up.
  Time::timeScale = 0;
  MakeScene();
  EXPECT_EQ(Main::instance.Get(), main);
  EXPECT_FLOAT_EQ(Time::timeScale, 1);
  EXPECT_TRUE(Device::ScreenKeptOn());
  EXPECT_EQ(setting->coin.Value(), 120);
}

// One row per kind and direction of change: mode 0 switches at once, 1 slides, 2 fades. Only
// slides move a screen, so the other rows keep both offsets at 0.
struct ChangeCase {
  const char* what;
  int mode;
  bool toChoice;     // start -> choice, else choice -> start
  float showFromX;   // where the new screen starts
  float hideToX;     // where the old one goes (before it is put back at 0)
};

class ScreenChangeTest : public MainTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ScreenChangeTest, EndsWithTheNewScreenAloneAndBothInteractable) {
  const ChangeCase& c = GetParam();
  MakeScene();
  // A return trip needs the choice screen on view first; mode 0 gets there without a transition
  // that could overlap the one under test.
  if (!c.toChoice) {
    main->changeScreen(choice, start, 0);
    Frame();
  }
  CanvasGroup* show = c.toChoice ? choice : start;
  CanvasGroup* hide = c.toChoice ? start : choice;
  main->changeScreen(show, hide, c.mode);
  EXPECT_TRUE(show->gameObject()->activeSelf());
  // Nothing is left to wait for in mode 0: the old screen is already inactive and both groups take
  // input again.
  if (c.mode == 0) {
    EXPECT_FALSE(hide->gameObject()->activeSelf());
    EXPECT_TRUE(show->interactable);
    EXPECT_TRUE(hide->interactable);
    return;
  }
  // Both groups are locked while the change runs, so a tap on either screen cannot start a second
  // one. They are released together at the end.
  EXPECT_FALSE(show->interactable);
  EXPECT_FALSE(hide->interactable);
  // A fade starts transparent and in place; a slide starts opaque and off to one side.
  EXPECT_FLOAT_EQ(show->alpha, c.mode == 2 ? 0.f : 1.f);
  EXPECT_FLOAT_EQ(show->transform()->localPosition().x, c.showFromX);
  Frames(9);  // 0.15 s: half way
  EXPECT_TRUE(hide->gameObject()->activeSelf()) << "the old screen stays until the end";
  EXPECT_FALSE(show->interactable);
  if (c.mode == 2) {
    // The bounds are wide so that an eased fade passes as well as a linear one.
    EXPECT_GT(show->alpha, 0.2f);
    EXPECT_LT(show->alpha, 0.8f);
  } else {
    const float x = show->transform()->localPosition().x;
    EXPECT_LT(std::abs(x), std::abs(c.showFromX)) << "on its way in";
    // The product is positive only while both have the same sign: from -1080, an x of -400 passes,
    // while an overshoot to 20 fails.
    EXPECT_GT(x * c.showFromX, 0) << "from its own side";
  }
  // 9 + 10 = 19 frames, about 0.317 s.
  Frames(10);  // past 0.3 s
  EXPECT_FALSE(hide->gameObject()->activeSelf());
  EXPECT_TRUE(show->interactable);
  EXPECT_TRUE(hide->interactable);
  EXPECT_FLOAT_EQ(show->alpha, 1);
  EXPECT_FLOAT_EQ(show->transform()->localPosition().x, 0);
  // A faded-out screen stays transparent as well as inactive, so whatever shows it next has to
  // raise its alpha.
  if (c.mode == 2) {
    EXPECT_FLOAT_EQ(hide->alpha, 0);
  }
  if (c.mode == 1) {
    EXPECT_EQ(hide->transform()->localPosition(), (Vector3{0, 0, 0})) << "put back, hidden";
  }
}

// The two slide rows mirror each other: the choice enters from 1080 as the start leaves to -1080,
// and the way back reverses both signs. Tests are named by index because the descriptions contain
// spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(Modes, ScreenChangeTest,
                         ::testing::Values(ChangeCase{"fade to the choice", 2, true, 0, 0},
                                           ChangeCase{"fade back to the start", 2, false, 0, 0},
                                           ChangeCase{"slide in from the right", 1, true, 1080, -1080},
                                           ChangeCase{"slide in from the left", 1, false, -1080, 1080},
                                           ChangeCase{"at once", 0, true, 0, 0}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(MainTest, EveryChangeAsksForAnInterstitialAndOnlyTheStartScreenForABanner) {
  struct Case {
    const char* what;
    int mode;
    bool toStart;
  };
  // The rows alternate between the two screens, so each one starts from the screen the row before
  // it left on view.
  const Case cases[] = {{"fade to the choice", 2, false}, {"fade to the start", 2, true},
                        {"slide to the choice", 1, false}, {"at once to the start", 0, true}};
  MakeScene();
  // The checks below watch this object, so it has to be the one reached through the singleton.
  ASSERT_EQ(Ads::AdmobController::instance.Get(), ads);
  for (const Case& c : cases) {
    // Both marks are reset for each row. A gate still closed from the row before would pass the
    // check with no interstitial offered, and an old banner would look like a new one.
    ads->timeout = true;  // the pacing gate open
    ads->bannerView = nullptr;
    if (c.toStart) {
      main->changeScreen(start, choice, c.mode);
    } else {
      main->changeScreen(choice, start, c.mode);
    }
    EXPECT_FALSE(ads->timeout) << c.what << ": an interstitial was offered, closing the gate";
    EXPECT_EQ(ads->bannerView != nullptr, c.toStart) << c.what;
    Frames(20);
  }
}

TEST_F(MainTest, ASlideMovesTheOldScreenOutTheOtherWay) {
  MakeScene();
  main->changeScreen(choice, start, 1);
  // 17 of the 18 frames in 0.3 s. Linear movement would put the old screen near -1020 and the new
  // one near 60; the limits leave room for easing.
  Frames(17);  // nearly at the end, both still on view
  EXPECT_LT(start->transform()->localPosition().x, -900);
  EXPECT_GT(choice->transform()->localPosition().x, 0);
  EXPECT_LT(choice->transform()->localPosition().x, 180);
}

TEST_F(MainTest, EachScreenResetsItsAnimatorsAtOnceAndPlaysThemAMomentLater) {
  MakeScene();
  // Half a second outlasts the 0.3 s delay, so a delayed state change begun at start-up cannot
  // land among the checks.
  Frames(30);
  // Both start at 1, so a reset to 0 shows, and so does an animator that was wrongly touched.
  startAnimator->state.SetValue(1);
  chooseAnimator->state.SetValue(1);

  ClickKit("play");
  EXPECT_EQ(chooseAnimator->state.Value(), 0) << "reset at once";
  EXPECT_EQ(startAnimator->state.Value(), 1) << "the other screen's animators are left alone";
  // 17 frames are 0.283 s, just short of the delay; the two after them make 0.317 s, just past it.
  Frames(17);
  EXPECT_EQ(chooseAnimator->state.Value(), 0);
  Frames(2);
  EXPECT_EQ(chooseAnimator->state.Value(), 1) << "state 1 after 0.3 seconds";

  Frames(10);
  ClickKit("back_choose");
  EXPECT_EQ(startAnimator->state.Value(), 0);
  Frames(19);
  EXPECT_EQ(startAnimator->state.Value(), 1);
  EXPECT_TRUE(start->gameObject()->activeSelf());
  EXPECT_FALSE(choice->gameObject()->activeSelf());
}

TEST_F(MainTest, PlayWithoutTheChoiceScreenOpensTheLoadingScreenAtOnce) {
  MakeScene();
  GameObject* loading = GameObject::Create("loading");
  loading->SetActive(false);
  auto* screen = loading->AddComponent<LoadScreen>();
  screen->timeLoading = 100;
  main->isNotChoose = true;
  ClickKit("play");
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_FALSE(choice->gameObject()->activeSelf());
}

// What counts is the screen active at the moment of the press, not the one being changed to. While
// the start screen is active the key quits, even halfway through a fade; with the choice screen
// alone it goes back.
TEST_F(MainTest, TheBackKeyQuitsOnTheStartScreenAndReturnsFromTheChoice) {
  MakeScene();
  testsupport::PressBackKey();
  EXPECT_TRUE(Application::QuitRequested()) << "on the start screen";
  // The request stays set until it is reset, and would otherwise satisfy the next check by itself.
  Application::ResetQuit();

  ClickKit("play");
  testsupport::PressBackKey();
  EXPECT_TRUE(Application::QuitRequested()) << "during the fade the start screen is still shown";
  Application::ResetQuit();
  Frames(20);

  testsupport::PressBackKey();
  EXPECT_FALSE(Application::QuitRequested());
  EXPECT_TRUE(start->gameObject()->activeSelf()) << "back to the start screen";
  testsupport::PressBackKey();
  EXPECT_TRUE(Application::QuitRequested()) << "a second press during that fade quits";
}

TEST_F(MainTest, TheBackKeyDoesNothingOnAChoiceScreenThatIsNotInteractable) {
  MakeScene();
  main->changeScreen(choice, start, 0);
  // The same flag a running change holds at false, set here by hand with no change under way.
  choice->interactable = false;
  testsupport::PressBackKey();
  EXPECT_FALSE(Application::QuitRequested());
  EXPECT_TRUE(choice->gameObject()->activeSelf());
  EXPECT_FALSE(start->gameObject()->activeSelf());
}

TEST_F(MainTest, TheBackKeyThatClosesTheOfferPopupDoesNothingElse) {
  MakeScene();
  main->changeScreen(choice, start, 0);
  NokAdsPopup::isOpen = true;
  // This frame runs with the popup open. The flag is false again by the time of the press, so only
  // that earlier frame marks the press as the popup's.
  Frame();
  NokAdsPopup::isOpen = false;  // the popup closed on this press, before the controller's turn
  testsupport::PressBackKey();
  EXPECT_TRUE(choice->gameObject()->activeSelf()) << "still on the choice screen";
  EXPECT_FALSE(start->gameObject()->activeSelf());
  testsupport::PressBackKey();
  EXPECT_TRUE(start->gameObject()->activeSelf()) << "the next press is the controller's";
}

TEST_F(MainTest, CoinsForAnAdvertisementAddTheRewardOnlyWhenTheOfferIsTaken) {
  Prefs::SetInt("version", 1);
  Prefs::SetInt("coin", 10);
  MakeScene();
  auto* popup = MakeCopy(Templates::Get("ads_popup"), canvas)->GetComponent<NokAdsPopup>();
  ClickKit("coins_for_ad");
  EXPECT_TRUE(NokAdsPopup::isOpen);
  EXPECT_EQ(popup->typePopup, 0);
  NokAdsPopup::eventOk().OnNext(true);
  EXPECT_EQ(setting->coin.Value(), 10 + setting->db->coinForAds);
  EXPECT_EQ(Prefs::GetInt("coin"), 10 + setting->db->coinForAds);
  NokAdsPopup::eventOk().OnNext(true);
  EXPECT_EQ(setting->coin.Value(), 10 + setting->db->coinForAds) << "one reward per offer";

  ClickKit("coins_for_ad");
  popup->BtnNo();  // declined: its wait is dropped when the popup next opens
  ClickKit("coins_for_ad");
  NokAdsPopup::eventOk().OnNext(true);
  EXPECT_EQ(setting->coin.Value(), 10 + 2 * setting->db->coinForAds) << "the declined offer paid nothing";
}

TEST_F(MainTest, HoldingTheHiddenAreaFiveSecondsOpensEverything) {
  MakeScene();
  Press();
  Seconds(4.9);
  EXPECT_FALSE(setting->isGodMode);
  // 4.9 + 0.12 = 5.02 s, just over the limit.
  Seconds(0.12);
  EXPECT_TRUE(setting->isGodMode);
}

TEST_F(MainTest, AShortHoldLeavesTheHiddenAreaDeadUntilTheSceneLoadsAgain) {
  MakeScene();
  Press();
  Seconds(4.9);
  Release();
  // This brings the time since the press to 5.9 s, when a wait that had survived the release would
  // have fired.
  Seconds(1);
  EXPECT_FALSE(setting->isGodMode) << "the waiting press was cancelled";
  Press();
  Seconds(6);
  EXPECT_FALSE(setting->isGodMode) << "a second hold does nothing";
}

TEST_F(MainTest, WithoutTheHiddenAreaNothingWaitsForAHold) {
  MakeScene(false);
  Seconds(6);
  EXPECT_FALSE(setting->isGodMode);
}

// Builds the button that a click on a drink card would publish. The name "choose" makes the
// controller treat it as a drink, and the id is what ends up in setting->choose.
NokButtonLock* DrinkButton(int id) {
  GameObject* obj = GameObject::Create("drink_" + std::to_string(id));
  obj->SetActive(false);  // never enabled: only its name and id are read
  auto* button = obj->AddComponent<NokButtonLock>();
  button->nameObject = "choose";
  button->id = id;
  return button;
}

TEST_F(MainTest, ChoosingADrinkStoresItAndOpensTheLoadingScreenATenthOfASecondLater) {
  Events events;
  MakeScene();
  GameObject* loading = GameObject::Create("loading");
  loading->SetActive(false);
  loading->AddComponent<LoadScreen>()->timeLoading = 100;
  NokButtonLock::onClickLockButton().OnNext(DrinkButton(3));
  EXPECT_EQ(setting->choose, 3);
  // 5 frames are 0.083 s and 7 are 0.117 s, on either side of the tenth of a second.
  Frames(5);
  EXPECT_FALSE(loading->activeSelf());
  Frames(2);
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_TRUE(start->gameObject()->activeSelf()) << "no screen change";
  EXPECT_TRUE(events.Lines().empty());
}

// The choice arrives as a tap does, in a frame's input phase, or between frames as a script's
// call would: either way the loading screen opens in the frame that completes 0.1 s of game
// time after it, as the screen change's 0.3 s timers do.
TEST_F(MainTest, TheLoadingScreenOpensInTheFrameATenthOfASecondAfterTheChoice) {
  for (const bool duringAFrame : {true, false}) {
    SCOPED_TRACE(duringAFrame ? "chosen in a frame's input phase" : "chosen between frames");
    SetUp();
    MakeScene();
    GameObject* loading = GameObject::Create("loading");
    loading->SetActive(false);
    loading->AddComponent<LoadScreen>()->timeLoading = 100;
    NokButtonLock* drink = DrinkButton(3);
    // The hook stays registered until TearDown, so what it reads lives as long as the pass.
    bool chosen = false;
    if (duringAFrame) {
      FrameLoop::AddHook(FramePhase::Input, [&] {
        if (!chosen) NokButtonLock::onClickLockButton().OnNext(drink);
        chosen = true;
      });
      Frame();
    } else {
      NokButtonLock::onClickLockButton().OnNext(drink);
    }
    Frames(5);
    EXPECT_FALSE(loading->activeSelf()) << "5/60 s";
    Frame();
    EXPECT_TRUE(loading->activeSelf()) << "6/60 s";
    TearDown();
  }
}

TEST_F(MainTest, ChoosingInASceneWithoutTheGameChangesScreenAndReportsTheChoice) {
  Events events;
  MakeScene();
  main->isGameScene = false;
  NokButtonLock::onClickLockButton().OnNext(DrinkButton(5));
  EXPECT_EQ(setting->choose, 5);
  Frames(20);
  EXPECT_TRUE(choice->gameObject()->activeSelf());
  EXPECT_FALSE(start->gameObject()->activeSelf());
  EXPECT_EQ(events.Lines(), (std::vector<std::string>{R"(click_button {"choose":5})"}));
}

TEST_F(MainTest, LockButtonsOfAnotherNameAreNotDrinks) {
  MakeScene();
  // A value other than the button's 7, so an accepted click would show.
  setting->choose = 2;
  NokButtonLock* other = DrinkButton(7);
  other->nameObject = "skin";
  NokButtonLock::onClickLockButton().OnNext(other);
  EXPECT_EQ(setting->choose, 2);
}

TEST_F(MainTest, MoreAndPolicyOpenTheirLinksAndReportThePress) {
  Events events;
  MakeScene();
  ClickKit("more");
  ClickKit("policy");
  ASSERT_TRUE(main->links);
  EXPECT_EQ(Device::OpenedLinks(), (std::vector<std::string>{main->links->storeSearchLink, main->links->privacyPolicyLink}));
  // rfind with position 0 can match only at the very start, which makes it a prefix check.
  EXPECT_EQ(main->links->storeSearchLink.rfind("market://search?", 0), 0u);
  EXPECT_EQ(main->links->privacyPolicyLink.rfind("https://", 0), 0u);
  EXPECT_EQ(events.Lines(),
            (std::vector<std::string>{R"(click_button {"more_games":1})", R"(click_button {"policy":1})"}));
}

TEST_F(MainTest, DeletePrefsForgetsEveryKey) {
  MakeScene();
  Prefs::SetInt("fruit_3", 1);
  main->deletePrefs();
  // HasKey tells a removed key from one stored as 0, which a plain read might not.
  EXPECT_FALSE(Prefs::HasKey("fruit_3"));
  EXPECT_FALSE(Prefs::HasKey("coin"));
}

}  // namespace
}  // namespace app_test
