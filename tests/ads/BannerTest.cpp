// Banners: the first network's banner, the second network's as the fallback after a real-
// time wait or a failure, and taking them down.
#include "AdsFixture.h"

namespace ads_test {
namespace {

using Ads::AdmobController;

class BannerTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    controller = MakeController(true);
    Frame();
  }
  int SecondBannerShows() const {
    int n = 0;
    for (const auto& s : second->shown) n += s == "Banner_Android";
    return n;
  }
  AdmobController* controller = nullptr;
};

TEST_F(BannerTest, NoAnswerFallsBackAfterTwentySecondsOfRealTimeEvenWhenTheGameIsPaused) {
  second->ready.push_back(AdmobController::SECOND_BANNER);
  controller->RequestBanner();
  ASSERT_EQ(admob->banners.size(), 1u);
  EXPECT_EQ(admob->banners[0]->loads, 1);
  EXPECT_EQ(admob->unitIds.back(), "banner-unit");
  Time::timeScale = 0;
  RunFor(19.9);
  EXPECT_EQ(SecondBannerShows(), 0);
  RunFor(0.2);
  EXPECT_EQ(SecondBannerShows(), 1);
  EXPECT_EQ(admob->banners[0]->hides, 1);  // the silent first-network view is hidden
}

TEST_F(BannerTest, ALateFirstNetworkBannerTakesTheSecondOneDownAgain) {
  second->ready.push_back(AdmobController::SECOND_BANNER);
  controller->RequestBanner();
  RunFor(20.1);
  ASSERT_EQ(SecondBannerShows(), 1);
  EXPECT_TRUE(second->bannerUp);
  RunFor(4.9);
  OnWorker([&] { admob->banners[0]->OnAdLoaded.Raise(); });  // 25 seconds after the request
  Frame();
  EXPECT_FALSE(second->bannerUp);
  EXPECT_EQ(controller->admobTimeOut, nullptr);
}

TEST_F(BannerTest, AFirstNetworkBannerInTimeCancelsTheFallback) {
  second->ready.push_back(AdmobController::SECOND_BANNER);
  controller->RequestBanner();
  RunFor(3);
  OnWorker([&] { admob->banners[0]->OnAdLoaded.Raise(); });
  RunFor(30);
  EXPECT_EQ(SecondBannerShows(), 0);
  EXPECT_EQ(admob->banners[0]->hides, 0);
}

TEST_F(BannerTest, AFailedBannerPollsTheSecondNetworkEveryHalfSecondUntilItIsReady) {
  controller->RequestBanner();
  OnWorker([&] { admob->banners[0]->OnAdFailedToLoad.Raise(); });
  Frame();
  const int questionsAtFailure = second->readyQuestions;
  RunFor(3);
  EXPECT_EQ(SecondBannerShows(), 0);
  EXPECT_EQ(second->readyQuestions - questionsAtFailure, 6);  // every half second of real time
  second->ready.push_back(AdmobController::SECOND_BANNER);
  RunFor(0.5);
  EXPECT_EQ(SecondBannerShows(), 1);
  EXPECT_EQ(admob->banners[0]->hides, 1);
  RunFor(30);  // the failure cleared the timed fallback: no second showing
  EXPECT_EQ(SecondBannerShows(), 1);
}

TEST_F(BannerTest, EachRequestWaitsForItsOwnBannersOutcome) {
  second->ready.push_back(AdmobController::SECOND_BANNER);
  controller->RequestBanner();
  OnWorker([&] { admob->banners[0]->OnAdLoaded.Raise(); });
  Frame();
  controller->RemoveBanner();
  const int hidesBefore = second->bannerHides;
  controller->RequestBanner();  // its banner has not answered yet
  Frame();
  EXPECT_NE(controller->admobTimeOut, nullptr);  // the earlier success did not clear this fallback
  EXPECT_EQ(second->bannerHides, hidesBefore);
  RunFor(20.1);
  EXPECT_EQ(SecondBannerShows(), 1);
  ASSERT_EQ(admob->banners.size(), 2u);
  EXPECT_EQ(admob->banners[1]->hides, 1);
}

TEST_F(BannerTest, RemoveBannerTakesDownWhatIsUpButLeavesTheWaitsRunning) {
  second->ready.push_back(AdmobController::SECOND_BANNER);
  controller->RequestBanner();
  RunFor(20.1);
  ASSERT_TRUE(second->bannerUp);
  controller->RemoveBanner();
  EXPECT_EQ(admob->banners[0]->destroys, 1);
  EXPECT_FALSE(second->bannerUp);
  EXPECT_EQ(controller->bannerView, nullptr);
  controller->RemoveBanner();  // nothing left: nothing happens
  EXPECT_EQ(admob->banners[0]->destroys, 1);

  controller->RequestBanner();
  RunFor(2);
  controller->RemoveBanner();  // the game starts; the request's fallback still runs
  RunFor(18.1);
  EXPECT_EQ(SecondBannerShows(), 2);
}

TEST_F(BannerTest, HideAndShowSecondBanner) {
  controller->HideAdMobBanner();  // no view yet: nothing to hide
  controller->RequestBanner();
  controller->HideAdMobBanner();
  EXPECT_EQ(admob->banners[0]->hides, 1);
  controller->ShowSecondBanner();
  EXPECT_EQ(SecondBannerShows(), 0);
  second->ready.push_back(AdmobController::SECOND_BANNER);
  RunFor(0.6);
  EXPECT_EQ(SecondBannerShows(), 1);
}

// Every return to the start screen asks for a banner: the view of the request before goes
// each time, so however often the player comes back one first-network view is left.
TEST_F(BannerTest, ARequestDestroysTheViewOfTheRequestBefore) {
  second->ready.push_back(AdmobController::SECOND_BANNER);
  for (int visit = 0; visit < 1000; ++visit) {
    controller->RequestBanner();
    if (visit % 2 == 0) OnWorker([&] { admob->banners.back()->OnAdLoaded.Raise(); });
    Frame();
  }
  ASSERT_EQ(admob->banners.size(), 1000u);
  int live = 0;
  for (const auto& banner : admob->banners) {
    EXPECT_LE(banner->destroys, 1) << "no view is destroyed twice";
    live += banner->destroys == 0;
  }
  EXPECT_EQ(live, 1);
  EXPECT_EQ(controller->bannerView, admob->banners.back());
  EXPECT_EQ(admob->banners.back()->destroys, 0);
  // The other banner rules hold for the last request: its fallback after twenty seconds.
  RunFor(20.1);
  EXPECT_EQ(SecondBannerShows(), 1);
  EXPECT_EQ(admob->banners.back()->hides, 1);
}

}  // namespace
}  // namespace ads_test
