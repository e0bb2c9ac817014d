// Ten thousand advertisements, each loaded, shown and closed or rewarded, with the networks on
// the real clock so their workers run alongside the main thread. The handlers only store into
// atomics and a main-thread consumer takes the events over once per frame, as the game's ad
// controller does; under ThreadSanitizer this must be free of races and lose no event.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "SimNetworkFixture.h"
#include "support/FrameUntil.h"

namespace {

constexpr int kCycles = 10000;
// Per wait: far beyond what a cycle needs, even on a busy machine.
constexpr auto kPatience = std::chrono::seconds(20);

// What the workers hand over: one flag per event, set on the worker, taken on the main thread.
struct Handover {
  std::atomic<bool> loaded{false};
  std::atomic<bool> failed{false};
  std::atomic<bool> reward{false};
  std::atomic<bool> closed{false};
  std::atomic<int> secondResult{-1};
  std::atomic<int> raisedOnMain{0};
};

class AdStressTest : public SimNetworkTest {
 protected:
  void SetUp() override {
    SimNetworkTest::SetUp();
    adsdk::AdKindSettings quick{1, 0, 0.1f, 2.f / 60.f};  // loads at once, one in ten fails
    auto config = AlwaysFills();
    config.admob.rewarded = quick;
    config.admob.interstitial = quick;
    config.admob.interstitial.countdownSeconds = 0;
    for (auto& p : config.second.placements) p.ad = {1, 0, 0, 2.f / 60.f};
    adsdk::SetConfig(config);
    adsdk::sim::Install(config, 3, adsdk::AdWorker::Clock::Real);
  }

  // Runs frames until `done` holds; false when it did not within kPatience.
  template <class Done>
  static bool FrameUntil(Done done) {
    return testsupport::FrameUntil(done, kPatience);
  }
  // Frames until `flag` is set by a worker, then takes it (false when it never came).
  static bool Take(std::atomic<bool>& flag) {
    return FrameUntil([&] { return flag.exchange(false); });
  }
  void Watch(adsdk::RewardedAd& ad) {
    const auto onMain = [this] {
      if (std::this_thread::get_id() == main_) ++h.raisedOnMain;
    };
    ad.OnAdLoaded.Add([this, onMain] { onMain(), h.loaded = true; });
    ad.OnAdFailedToLoad.Add([this, onMain] { onMain(), h.failed = true; });
    ad.OnUserEarnedReward.Add([this, onMain] { onMain(), h.reward = true; });
    ad.OnAdClosed.Add([this, onMain] { onMain(), h.closed = true; });
  }
  // Loads until an ad is there; false when a load never reported.
  bool Load(adsdk::RewardedAd& ad) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      ad.LoadAd({});
      if (!FrameUntil([&] { return h.loaded || h.failed; })) return false;
      if (h.loaded.exchange(false)) return true;
      if (!h.failed.exchange(false)) return false;
      ++failedLoads;
    }
    return false;
  }

  Handover h;
  std::thread::id main_ = std::this_thread::get_id();
  int failedLoads = 0;
};

TEST_F(AdStressTest, TenThousandAdsHandOverEveryEventWithoutARace) {
  auto ad = adsdk::AdMob().CreateRewardedAd("reward-unit");
  Watch(*ad);
  adsdk::SecondNetwork().Initialize("game-1", false);
  int rewards = 0, skips = 0, second = 0;
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    if (cycle % 8 == 7 && adsdk::SecondNetwork().IsReady("rewardedVideo")) {
      // The second network's result comes through its callback on the worker.
      adsdk::SecondNetwork().Show("rewardedVideo", {[this](adsdk::SecondShowResult r) { h.secondResult = static_cast<int>(r); }});
      ASSERT_TRUE(TapClose()) << cycle;
      ASSERT_TRUE(FrameUntil([&] { return h.secondResult >= 0; })) << cycle;
      ASSERT_EQ(h.secondResult.exchange(-1), static_cast<int>(adsdk::SecondShowResult::Skipped)) << cycle;
      ++second;
      continue;
    }
    ASSERT_TRUE(Load(*ad)) << "cycle " << cycle;
    ad->Show();
    ASSERT_NE(adsdk::AdOverlay::Current(), nullptr) << cycle;
    const bool watch = cycle % 2 == 0;
    if (watch) {
      ASSERT_TRUE(Take(h.reward)) << "no reward in cycle " << cycle;
      ++rewards;
    } else {
      ++skips;
    }
    ASSERT_TRUE(TapClose()) << cycle;
    ASSERT_TRUE(Take(h.closed)) << "no close in cycle " << cycle;
    ASSERT_FALSE(h.reward.load()) << "a skipped ad was rewarded in cycle " << cycle;
  }
  EXPECT_EQ(rewards + skips + second, kCycles);
  EXPECT_GT(second, 0);
  EXPECT_GT(failedLoads, 0);
  EXPECT_EQ(h.raisedOnMain, 0);
  EXPECT_TRUE(Device::HasFocus());
}

}  // namespace
