/*
 * Drives the simulated AdMob network through loading, showing, closing and destroying
 * interstitials, rewarded ads and banners. A test creates an ad, hooks its events to the shared
 * log, and runs frames of 1/60 s, which move the network's clock; events arrive on the worker
 * thread, never the main one. Full-screen ads share one overlay, which TapClose closes while
 * running a frame of its own. Tests usually run one more frame before reading the log, so that the
 * event of the last action has arrived.
 */
#include <gtest/gtest.h>

#include "platform/ads/SimAdMob.h"
#include "platform/engine/ObjectLookup.h"
#include "SimNetworkFixture.h"

namespace {

using adsdk::AdKindSettings;

// Hears the engine's focus changes.
class FocusProbe : public Component {
  GLASSFUL_COMPONENT(FocusProbe)
 public:
  std::vector<bool> heard;
  void OnApplicationFocus(bool focused) override { heard.push_back(focused); }
};

class SimAdMobTest : public SimNetworkTest {
 protected:
  // Holds just the two load events, so that banners can use it directly; Record adds the close
  // event for full-screen ads.
  template <class Ad>
  void RecordLoad(Ad& ad) {
    ad.OnAdLoaded.Add([this] { log.Add("loaded"); });
    ad.OnAdFailedToLoad.Add([this] { log.Add("failed"); });
  }
  template <class Ad>
  void Record(Ad& ad) {
    RecordLoad(ad);
    ad.OnAdClosed.Add([this] { log.Add("closed"); });
  }
  void RecordRewarded(adsdk::RewardedAd& ad) {
    Record(ad);
    ad.OnUserEarnedReward.Add([this] { log.Add("reward"); });
    ad.OnAdFailedToShow.Add([this] { log.Add("failed to show"); });
  }
  // Returns with "loaded" already in the log, which is why the expected lists of the tests using
  // it begin with that entry. Loads take 1 s under the default config.
  std::shared_ptr<adsdk::RewardedAd> LoadedRewarded() {
    auto ad = adsdk::AdMob().CreateRewardedAd("reward-unit");
    RecordRewarded(*ad);
    ad->LoadAd({});
    FramesUntil([&] { return ad->IsLoaded(); });
    return ad;
  }
  static GameObject* BannerStrip() {
    GameObject* found = nullptr;
    ObjectLookup::ForEachObject([&](GameObject& go) {
      // Only an active strip counts, so a hidden banner gives null just like one that was never
      // made.
      if (go.name == "ads_banner_admob" && go.activeInHierarchy()) found = &go;
    });
    return found;
  }
};

TEST_F(SimAdMobTest, ALoadTakesItsTimeAndReportsOnTheWorkerThread) {
  auto ad = adsdk::AdMob().CreateInterstitial("inter-unit");
  Record(*ad);
  ad->LoadAd({});
  // Seconds(1) is 60 frames: after 59 nothing may have happened, and two more reach frame 61, just
  // past the load time. The other timing tests bracket their moment in the same way.
  Frames(Seconds(1) - 1);
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_TRUE(log.entries().empty());
  Frames(2);
  EXPECT_TRUE(ad->IsLoaded());
  ASSERT_EQ(log.names(), std::vector<std::string>{"loaded"});
  EXPECT_FALSE(log.entries()[0].onMainThread);
}

struct FailureCase {
  const char* label;
  float fill;
  float failureChance;
};

class SimAdMobFailureTest : public SimAdMobTest, public ::testing::WithParamInterface<FailureCase> {};

// Both ways to fail must look alike from outside: no fill with a failure chance of 0, and full
// fill with a failure chance of 1. Each reports only after the whole 1.5 s, so 89 frames stay
// silent and 91 have the failure.
TEST_P(SimAdMobFailureTest, ALoadWithoutAnAdFailsAfterItsTime) {
  auto config = AlwaysFills();
  config.admob.interstitial = {GetParam().fill, 1.5f, GetParam().failureChance, 2};
  Install(config);
  auto ad = adsdk::AdMob().CreateInterstitial("inter-unit");
  Record(*ad);
  ad->LoadAd({});
  Frames(Seconds(1.5f) - 1);
  EXPECT_TRUE(log.entries().empty());
  Frames(2);
  EXPECT_FALSE(ad->IsLoaded());
  ASSERT_EQ(log.names(), std::vector<std::string>{"failed"});
  EXPECT_FALSE(log.entries()[0].onMainThread);
}

INSTANTIATE_TEST_SUITE_P(Configs, SimAdMobFailureTest,
                         ::testing::Values(FailureCase{"no_fill", 0, 0}, FailureCase{"network_error", 1, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SimAdMobTest, FailureChanceIsAFractionOfLoads) {
  auto config = AlwaysFills();
  config.admob.interstitial = {1, 0, 0.5f, 2};
  // The fixed seed makes the draws the same in each run. At a chance of 0.5, 200 loads should give
  // about 100 failures with a standard deviation near 7, so the limits of 60 and 140 allow for a
  // change of seed but not for a wrong chance.
  Install(config, 99);
  int failed = 0;
  for (int i = 0; i < 200; ++i) {
    auto ad = adsdk::AdMob().CreateInterstitial("inter-unit");
    std::atomic<int> outcome{0};
    ad->OnAdLoaded.Add([&] { outcome = 1; });
    ad->OnAdFailedToLoad.Add([&] { outcome = 2; });
    ad->LoadAd({});
    // Waiting here also keeps outcome alive until the worker has written to it, as the handlers
    // hold it by reference.
    FramesUntil([&] { return outcome != 0; });
    failed += outcome == 2;
  }
  EXPECT_GT(failed, 60);
  EXPECT_LT(failed, 140);
}

TEST_F(SimAdMobTest, AnInterstitialIsAFullScreenAdWhoseCloseAppearsAfterItsCountdown) {
  auto ad = adsdk::AdMob().CreateInterstitial("inter-unit");
  Record(*ad);
  ad->LoadAd({});
  FramesUntil([&] { return ad->IsLoaded(); });
  ad->Show();
  adsdk::AdOverlay* overlay = adsdk::AdOverlay::Current();
  ASSERT_NE(overlay, nullptr);
  // Showing uses the ad up at once, before any frame runs.
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_EQ(overlay->gameObject()->scene(), SceneManager::PersistentScene());
  EXPECT_FALSE(overlay->closeShown());
  // With no button to tap, TapClose returns before running a frame, so the countdown below still
  // starts from zero.
  EXPECT_FALSE(TapClose());
  Frames(Seconds(2) - 2);
  EXPECT_FALSE(overlay->closeShown());
  Frames(2);
  ASSERT_TRUE(overlay->closeShown());
  ASSERT_TRUE(TapClose());
  EXPECT_EQ(adsdk::AdOverlay::Current(), nullptr);
  Frame();
  EXPECT_EQ(log.names(), (std::vector<std::string>{"loaded", "closed"}));
  EXPECT_FALSE(log.entries()[1].onMainThread);
}

TEST_F(SimAdMobTest, TheOverlayTakesTheFocusWhileItIsUp) {
  auto* probe = GameObject::Create("probe")->AddComponent<FocusProbe>();
  auto ad = LoadedRewarded();
  ad->Show();
  EXPECT_FALSE(Device::HasFocus());
  // The change is heard during Show itself; no frame has run since.
  EXPECT_EQ(probe->heard, std::vector<bool>{false});
  ASSERT_TRUE(TapClose());
  EXPECT_TRUE(Device::HasFocus());
  EXPECT_EQ(probe->heard, (std::vector<bool>{false, true}));
}

TEST_F(SimAdMobTest, ARewardedAdEarnsItsRewardWhenItsCountdownEnds) {
  auto ad = LoadedRewarded();
  ad->Show();
  Frames(Seconds(2) - 1);
  EXPECT_EQ(log.names(), std::vector<std::string>{"loaded"});
  Frames(2);
  EXPECT_TRUE(adsdk::AdOverlay::Current()->rewarded());
  ASSERT_TRUE(TapClose());
  Frame();
  EXPECT_EQ(log.names(), (std::vector<std::string>{"loaded", "reward", "closed"}));
  for (const auto& e : log.entries()) EXPECT_FALSE(e.onMainThread) << e.name;
}

// A rewarded ad can be closed before its countdown ends, unlike an interstitial, but then earns
// nothing. It is closed 1 s into 2 s, and the 3 s that follow show that no late reward arrives.
TEST_F(SimAdMobTest, ClosingARewardedAdEarlyIsASkip) {
  auto ad = LoadedRewarded();
  ad->Show();
  Frames(Seconds(1));
  ASSERT_TRUE(TapClose());
  Frames(Seconds(3));
  EXPECT_EQ(log.names(), (std::vector<std::string>{"loaded", "closed"}));
  // Used up: it must be loaded again.
  EXPECT_FALSE(ad->IsLoaded());
  ad->LoadAd({});
  // Over 58 frames means that a real load of about 1 s took place, not that the old ad was handed
  // out again.
  EXPECT_GT(FramesUntil([&] { return ad->IsLoaded(); }), Seconds(1) - 2);
}

TEST_F(SimAdMobTest, TheNextRewardedAdCanLoadWhileOneIsOnScreen) {
  auto ad = LoadedRewarded();
  ad->Show();
  Frames(Seconds(2) + 1);  // rewarded; the game asks for the next one before the close
  // The same object now has one ad on screen and another loading. Closing the first must not clear
  // the second, so IsLoaded still holds at the end.
  ad->LoadAd({});
  Frames(Seconds(1) + 1);
  EXPECT_TRUE(ad->IsLoaded());
  ASSERT_TRUE(TapClose());
  Frame();
  EXPECT_EQ(log.names(), (std::vector<std::string>{"loaded", "reward", "loaded", "closed"}));
  EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(SimAdMobTest, ShowingARewardedAdThatHasNotLoadedReportsItCannotBeShown) {
  auto ad = adsdk::AdMob().CreateRewardedAd("reward-unit");
  RecordRewarded(*ad);
  ad->Show();
  EXPECT_EQ(adsdk::AdOverlay::Current(), nullptr);
  Frame();
  ASSERT_EQ(log.names(), std::vector<std::string>{"failed to show"});
  EXPECT_FALSE(log.entries()[0].onMainThread);
}

TEST_F(SimAdMobTest, OnlyOneAdIsOnScreenAtATime) {
  auto first = LoadedRewarded();
  auto second = LoadedRewarded();
  first->Show();
  adsdk::AdOverlay* overlay = adsdk::AdOverlay::Current();
  second->Show();
  EXPECT_EQ(adsdk::AdOverlay::Current(), overlay);
  // The refused Show does not use the second ad up; it can still be shown later.
  EXPECT_TRUE(second->IsLoaded());
  Frame();
  EXPECT_EQ(log.names(), (std::vector<std::string>{"loaded", "loaded", "failed to show"}));
}

TEST_F(SimAdMobTest, ABannerShowsItselfOnceLoadedAndHidesAndGoes) {
  auto banner = adsdk::AdMob().CreateBannerView("banner-unit", adsdk::AdSize::SmartBanner, adsdk::AdPosition::Bottom);
  RecordLoad(*banner);
  banner->LoadAd({});
  Frames(Seconds(1) - 1);
  EXPECT_EQ(BannerStrip(), nullptr);
  Frames(2);
  ASSERT_NE(BannerStrip(), nullptr);
  EXPECT_EQ(BannerStrip()->scene(), SceneManager::PersistentScene());
  EXPECT_FALSE(log.entries()[0].onMainThread);
  banner->Hide();
  // Hide and Show act at once on the strip, so no frame is needed between these checks.
  EXPECT_EQ(BannerStrip(), nullptr);
  banner->Show();
  EXPECT_NE(BannerStrip(), nullptr);
  banner->Destroy();
  Frame();
  EXPECT_EQ(BannerStrip(), nullptr);
  EXPECT_EQ(adsdk::sim::FirstNetwork()->LiveBannerCount(), 0u);
}

// The network keeps a loading banner alive by itself, so dropping the last handle to the view
// neither cancels the load nor takes the strip away. Only Destroy, as in the test above, brings
// the live count back to 0.
TEST_F(SimAdMobTest, ABannerViewLetGoWithoutDestroyStaysOnScreen) {
  {
    auto banner = adsdk::AdMob().CreateBannerView("banner-unit", adsdk::AdSize::SmartBanner, adsdk::AdPosition::Bottom);
    banner->LoadAd({});
  }
  Frames(Seconds(1) + 1);
  EXPECT_NE(BannerStrip(), nullptr);
  EXPECT_EQ(adsdk::sim::FirstNetwork()->LiveBannerCount(), 1u);
}

TEST_F(SimAdMobTest, EventsOfADestroyedInterstitialAreNotRaised) {
  auto ad = adsdk::AdMob().CreateInterstitial("inter-unit");
  Record(*ad);
  ad->LoadAd({});
  // Destroyed while its 1 s load is still under way; the 2 s of frames go well past the time the
  // load would have reported.
  ad->Destroy();
  Frames(Seconds(2));
  EXPECT_TRUE(log.entries().empty());
  EXPECT_FALSE(ad->IsLoaded());
}

}  // namespace
