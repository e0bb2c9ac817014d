/*
 * Drives the simulated second network, whose placements load by themselves once Initialize was
 * called and load again after being shown. Tests wait by running frames, show a placement with a
 * callback that logs its result, close the overlay with TapClose and run another frame so the
 * worker can deliver that result. Unlike the AdMob ads there is no load call: a failed load is
 * retried after the configured wait. The banner has its own calls to show, hide and drop it.
 */
#include <gtest/gtest.h>

#include "platform/ads/SimSecondNetwork.h"
#include "platform/engine/Log.h"
#include "support/ScopedLogLevel.h"
#include "SimNetworkFixture.h"

namespace {

using adsdk::SecondShowResult;

class SimSecondNetworkTest : public SimNetworkTest {
 protected:
  adsdk::SecondNetworkSdk& net() { return adsdk::SecondNetwork(); }
  adsdk::SimSecondNetwork& sim() { return *adsdk::sim::SecondNetwork(); }
  // Logs the result as its number, because the log holds only text; Name makes the same text for
  // the expected side.
  adsdk::ShowOptions Recording() {
    return {[this](SecondShowResult r) { log.Add(std::to_string(static_cast<int>(r))); }};
  }
  static std::string Name(SecondShowResult r) { return std::to_string(static_cast<int>(r)); }
  // Waits for the two full-screen placements only; the banner is not waited for.
  void InitializeAndLoad() {
    net().Initialize("game-1", false);
    FramesUntil([&] { return net().IsReady("rewardedVideo") && net().IsReady("Android_Interstitial"); });
  }
};

TEST_F(SimSecondNetworkTest, PlacementsLoadAfterInitialisationAndTakeTheirTime) {
  EXPECT_FALSE(net().IsReady("rewardedVideo"));
  net().Initialize("game-1", false);
  EXPECT_TRUE(net().IsInitialized());
  Frames(Seconds(1) - 1);
  EXPECT_FALSE(net().IsReady("rewardedVideo"));
  Frames(3);
  EXPECT_TRUE(net().IsReady("rewardedVideo"));
  EXPECT_TRUE(net().IsReady("Android_Interstitial"));
  // An unknown placement is simply not ready; asking for it is no error.
  EXPECT_FALSE(net().IsReady("no_such_placement"));
}

TEST_F(SimSecondNetworkTest, AWatchedRewardedVideoFinishesOnTheWorkerThread) {
  InitializeAndLoad();
  net().Show("rewardedVideo", Recording());
  ASSERT_NE(adsdk::AdOverlay::Current(), nullptr);
  EXPECT_FALSE(Device::HasFocus());
  // Showing uses the placement up until its next load is done.
  EXPECT_FALSE(net().IsReady("rewardedVideo"));
  Frames(Seconds(2) + 1);
  ASSERT_TRUE(TapClose());
  EXPECT_TRUE(Device::HasFocus());
  Frame();
  ASSERT_EQ(log.names(), std::vector<std::string>{Name(SecondShowResult::Finished)});
  EXPECT_FALSE(log.entries()[0].onMainThread);
}

TEST_F(SimSecondNetworkTest, ARewardedVideoClosedEarlyIsSkippedAndLoadsAgain) {
  InitializeAndLoad();
  net().Show("rewardedVideo", Recording());
  Frames(10);
  ASSERT_TRUE(TapClose());
  Frame();
  EXPECT_EQ(log.names(), std::vector<std::string>{Name(SecondShowResult::Skipped)});
  // No call asks for this load. More than 58 frames shows that it takes its full second again
  // after the skip.
  EXPECT_GT(FramesUntil([&] { return net().IsReady("rewardedVideo"); }), Seconds(1) - 2);
}

TEST_F(SimSecondNetworkTest, AnInterstitialPlacementFinishesOnceClosed) {
  InitializeAndLoad();
  net().Show("Android_Interstitial", Recording());
  EXPECT_FALSE(TapClose());  // no close button before its countdown
  Frames(Seconds(2) + 1);
  ASSERT_TRUE(TapClose());
  Frame();
  EXPECT_EQ(log.names(), std::vector<std::string>{Name(SecondShowResult::Finished)});
}

// Show comes right after Initialize, before the 1 s load can end. The failure still goes through
// the callback on the worker, so it needs a frame to arrive.
TEST_F(SimSecondNetworkTest, ShowingAPlacementThatIsNotReadyFails) {
  net().Initialize("game-1", false);
  net().Show("rewardedVideo", Recording());
  EXPECT_EQ(adsdk::AdOverlay::Current(), nullptr);
  Frame();
  ASSERT_EQ(log.names(), std::vector<std::string>{Name(SecondShowResult::Failed)});
  EXPECT_FALSE(log.entries()[0].onMainThread);
}

TEST_F(SimSecondNetworkTest, APlacementWithoutFillIsNeverReady) {
  auto config = AlwaysFills();
  for (auto& p : config.second.placements) p.ad.fill = 0;
  Install(config);
  net().Initialize("game-1", false);
  // 12 s is longer than a load of 1 s, the retry wait of 5 s and a second load together, so one
  // retry would not go unnoticed.
  Frames(Seconds(12));
  EXPECT_FALSE(net().IsReady("rewardedVideo"));
  EXPECT_FALSE(net().IsBannerLoaded());
}

TEST_F(SimSecondNetworkTest, AFailedLoadTriesAgainAfterTheRetryTime) {
  auto config = AlwaysFills();
  config.second.placements[2].ad.failureChance = 1;  // rewardedVideo: loads of 1 s, retries after 5 s
  Install(config);
  int failures = 0;
  const testsupport::ScopedLogLevel level(LogLevel::Debug);
  // Counts failed loads by their log lines, since IsReady looks the same before and after a
  // failure.
  auto old = Log::SetSink([&](LogLevel, std::string_view line) {
    if (line.find("\"rewardedVideo\": failed") != std::string_view::npos) ++failures;
  });
  net().Initialize("game-1", false);
  Frames(Seconds(1) + 2);
  EXPECT_EQ(failures, 1);
  // The first failure comes near frame 60, the retry starts near 360 and fails near 420. The
  // checks fall at frame 62, at 358 just before the retry, and at 422 just after its failure.
  Frames(Seconds(5) - 4);
  EXPECT_EQ(failures, 1);
  Frames(Seconds(1) + 4);
  EXPECT_EQ(failures, 2);
  EXPECT_FALSE(net().IsReady("rewardedVideo"));
  EXPECT_TRUE(net().IsReady("Android_Interstitial"));
  // The sink refers to the local counter, so it must be put back before the test returns.
  Log::SetSink(std::move(old));
}

TEST_F(SimSecondNetworkTest, TheBannerShowsOnceLoadedAndHidingKeepsIt) {
  net().Initialize("game-1", false);
  net().SetBannerPosition(adsdk::BannerPosition::BottomCenter);
  // Asking before the load is done is remembered: the banner comes up later without a second call.
  net().ShowBanner("Banner_Android");
  EXPECT_FALSE(sim().BannerOnScreen());
  FramesUntil([&] { return net().IsBannerLoaded(); });
  Frame();
  EXPECT_TRUE(sim().BannerOnScreen());
  // False only hides the banner, so the next ShowBanner brings it back at once with no new load;
  // true, further down, drops the loaded banner as well.
  net().HideBanner(false);
  EXPECT_FALSE(sim().BannerOnScreen());
  EXPECT_TRUE(net().IsBannerLoaded());
  net().ShowBanner("Banner_Android");
  EXPECT_TRUE(sim().BannerOnScreen());
  net().HideBanner(true);
  EXPECT_FALSE(net().IsBannerLoaded());
}

}  // namespace
