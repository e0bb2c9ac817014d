// The interstitial pacing gate and the first-run delay, all on game time.
#include "AdsFixture.h"

namespace ads_test {
namespace {

using Ads::AdmobController;

class PacingTest : public AdsTest {
 protected:
  // One attempt; true when it reached a network (an ad was shown).
  int Shows() const {
    int n = static_cast<int>(second->shown.size());
    for (const auto& i : admob->interstitials) n += i->shows;
    return n;
  }
};

TEST_F(PacingTest, FirstRunShowsNothingForTwentySecondsThenStoresTheKeyAndPacesAttempts) {
  admob->interstitialsLoad = true;
  AdmobController* c = MakeController();
  EXPECT_TRUE(c->isFirstLaunch);
  Frame();
  RunFor(19.9);
  AdmobController::ShowInterstitial();  // a screen change inside the first-run delay
  EXPECT_EQ(Shows(), 0);
  EXPECT_FALSE(Prefs::HasKey(AdmobController::FIRST_LAUNCH_KEY));
  RunFor(0.2);
  EXPECT_EQ(Prefs::GetInt(AdmobController::FIRST_LAUNCH_KEY, 0), 1);
  EXPECT_FALSE(c->isFirstLaunch);
  AdmobController::ShowInterstitial();
  EXPECT_EQ(Shows(), 1);
  EXPECT_FALSE(c->timeout);
  // The next attempt opens 20 seconds later, not before.
  admob->interstitials.back()->loaded = true;
  RunFor(19.9);
  AdmobController::ShowInterstitial();
  EXPECT_EQ(Shows(), 1);
  RunFor(0.2);
  AdmobController::ShowInterstitial();
  EXPECT_EQ(Shows(), 2);
}

TEST_F(PacingTest, ALaterRunMayShowAtTheFirstScreenChange) {
  admob->interstitialsLoad = true;
  AdmobController* c = MakeController(true);
  EXPECT_FALSE(c->isFirstLaunch);
  Frame();
  AdmobController::ShowInterstitial();
  EXPECT_EQ(Shows(), 1);
}

TEST_F(PacingTest, AnAttemptWithNothingLoadedStillClosesTheGate) {
  AdmobController* c = MakeController(true);
  Frame();
  AdmobController::ShowInterstitial();
  EXPECT_EQ(Shows(), 0);
  EXPECT_FALSE(c->timeout);
  RunFor(19.9);
  EXPECT_FALSE(c->timeout);
  RunFor(0.2);
  EXPECT_TRUE(c->timeout);
}

TEST_F(PacingTest, PacingAndTheFirstRunDelayStandStillAtTimeScaleZero) {
  AdmobController* c = MakeController();
  Frame();
  RunFor(10);
  Time::timeScale = 0;  // the offer popup is open
  RunFor(30);
  EXPECT_FALSE(c->timeout);
  EXPECT_FALSE(Prefs::HasKey(AdmobController::FIRST_LAUNCH_KEY));
  Time::timeScale = 1;
  RunFor(10.1);
  EXPECT_TRUE(c->timeout);
  EXPECT_TRUE(Prefs::HasKey(AdmobController::FIRST_LAUNCH_KEY));
}

TEST_F(PacingTest, AFirstRunThatEndsEarlyLeavesNoKey) {
  MakeController();
  RunFor(5);
  Engine::Reset();  // the run ends
  EXPECT_FALSE(Prefs::HasKey(AdmobController::FIRST_LAUNCH_KEY));
  SceneManager::CreateScene("Main");
  EXPECT_TRUE(MakeController()->isFirstLaunch);
}

TEST_F(PacingTest, WaitsBegunDuringTheFirstRunLastTheFirstRunDelay) {
  AdmobController* c = MakeController(true);
  c->timeoutAds = 5;
  c->delayAfterRewardAds = 7;
  Frame();
  AdmobController::ShowInterstitial();
  RunFor(5.1);
  EXPECT_TRUE(c->timeout);  // a later run: timeoutAds
  c->RestartTimerRewardAd();
  RunFor(6.9);
  EXPECT_FALSE(c->timeout);
  RunFor(0.2);
  EXPECT_TRUE(c->timeout);  // delayAfterRewardAds
  c->isFirstLaunch = true;  // as if the run still counted as first
  c->RestartTimerRewardAd();
  RunFor(19.9);
  EXPECT_FALSE(c->timeout);
  RunFor(0.2);
  EXPECT_TRUE(c->timeout);
}

TEST_F(PacingTest, OnlyOnePacingWaitRunsAndTheRewardDelayOutlastsAnInterstitialRestart) {
  AdmobController* c = MakeController(true);
  c->timeoutAds = 5;
  c->delayAfterRewardAds = 10;
  Frame();
  c->RestartTimerInterstitialAd();
  RunFor(3);
  c->RestartTimerInterstitialAd();  // the first wait is replaced, not added to
  RunFor(3);
  EXPECT_FALSE(c->timeout);
  RunFor(2.1);
  EXPECT_TRUE(c->timeout);
  c->RestartTimerRewardAd();
  c->RestartTimerInterstitialAd();  // does not stop the reward delay
  RunFor(5.1);
  EXPECT_TRUE(c->timeout);  // whichever ends first opens the gate
}

}  // namespace
}  // namespace ads_test
