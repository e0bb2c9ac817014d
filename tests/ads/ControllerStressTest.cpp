// The ad controller against the simulated networks on the real clock, so their workers raise
// events while the main thread runs frames: every rewarded show ends in exactly one result
// on the main thread, interstitial closes bring a fresh interstitial, banners come and go.
// Under ThreadSanitizer this must be free of races.
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "ads/AdmobController.h"
#include "platform/ads/SimNetworks.h"
#include "platform/ads/SimNetworkFixture.h"
#include "platform/prefs/Prefs.h"
#include "support/FrameUntil.h"

namespace {

using Ads::AdmobController;
using Ads::ShowResult;

constexpr int kCycles = 2000;
constexpr auto kPatience = std::chrono::seconds(20);

class ControllerStressTest : public SimNetworkTest {
 protected:
  void SetUp() override {
    SimNetworkTest::SetUp();
    Prefs::OpenInMemory();
    Prefs::SetInt(AdmobController::FIRST_LAUNCH_KEY, 1);
    adsdk::AdKindSettings quick{1, 0, 0.1f, 2.f / 60.f};  // loads at once, one in ten fails
    auto config = AlwaysFills();
    config.admob.rewarded = quick;
    config.admob.interstitial = quick;
    config.admob.interstitial.countdownSeconds = 0;
    config.admob.banner = quick;
    adsdk::sim::Uninstall();
    adsdk::SetConfig(config);
    adsdk::sim::Install(config, 5, adsdk::AdWorker::Clock::Real);
  }
  void TearDown() override {
    SimNetworkTest::TearDown();
    adsdk::SetConfig({});
    Prefs::Close();
  }
  template <class Done>
  static bool FrameUntil(Done done) {
    return testsupport::FrameUntil(done, kPatience);
  }
};

TEST_F(ControllerStressTest, EveryRewardedShowEndsInOneResultWhileTheWorkersRun) {
  auto* controller = GameObject::Create("AdmobController")->AddComponent<AdmobController>();
  Frame();
  std::vector<ShowResult> results;
  int interstitials = 0;
  const std::thread::id mainThread = std::this_thread::get_id();
  bool offMain = false;
  int failed = 0;
  auto loadFailed = std::make_shared<std::atomic<bool>>(false);
  controller->rewardedAd->OnAdFailedToLoad.Add([loadFailed] { *loadFailed = true; });
  // A show is over once its close is in: the next show must not hear this one's close.
  auto closed = std::make_shared<std::atomic<bool>>(false);
  controller->rewardedAd->OnAdClosed.Add([closed] { *closed = true; });
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    if (cycle % 10 == 9) {
      // A screen change with the gate forced open; its close hands a new interstitial over.
      const size_t before = results.size();
      controller->timeout = true;
      if (controller->interstitial && controller->interstitial->IsLoaded()) {
        auto shown = controller->interstitial;
        AdmobController::ShowInterstitial();
        ASSERT_TRUE(TapClose()) << cycle;
        ASSERT_TRUE(FrameUntil([&] { return controller->interstitial != shown; })) << cycle;
        ++interstitials;
      }
      if (cycle % 100 == 99) controller->RequestBanner();
      if (cycle % 100 == 49) controller->RemoveBanner();
      ASSERT_EQ(results.size(), before);
      continue;
    }
    // A load that failed is not tried again until the next show asks (and gets Failed).
    ASSERT_TRUE(FrameUntil([&] { return AdmobController::isRewardLoaded() || loadFailed->exchange(false); })) << cycle;
    const bool loaded = AdmobController::isRewardLoaded();
    const size_t before = results.size();
    AdmobController::ShowReward([&](ShowResult r) {
      results.push_back(r);
      offMain |= std::this_thread::get_id() != mainThread;
    });
    const bool watch = cycle % 2 == 0;
    if (loaded && watch) {
      ASSERT_TRUE(FrameUntil([] { return !adsdk::AdOverlay::Current() || adsdk::AdOverlay::Current()->rewarded(); })) << cycle;
    }
    if (loaded) {
      TapClose();
      ASSERT_TRUE(FrameUntil([&] { return closed->exchange(false); })) << "no close in cycle " << cycle;
    }
    ASSERT_TRUE(FrameUntil([&] { return results.size() > before; })) << "no result in cycle " << cycle;
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(results.size(), before + 1) << "cycle " << cycle;
    const ShowResult expected = !loaded ? ShowResult::Failed : watch ? ShowResult::Finished : ShowResult::Skipped;
    EXPECT_EQ(results.back(), expected) << "cycle " << cycle;
    failed += !loaded;
  }
  EXPECT_FALSE(offMain);
  EXPECT_GT(interstitials, 0);
  EXPECT_GT(failed, 0);  // failed loads happened and were recovered from
  EXPECT_LT(failed, kCycles / 4);
  EXPECT_TRUE(Device::HasFocus());
}

}  // namespace
