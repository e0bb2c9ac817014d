// A headless run's advertisements land in the same frames every time: the workers take
// their time from the engine clock, and random failures come from the run's seed.
#include <gtest/gtest.h>

#include "SimNetworkFixture.h"

namespace {

class SimNetworkRepeatTest : public SimNetworkTest {
 protected:
  // Loads, shows and closes rewarded ads and a second-network video, with loads that fail
  // half the time; returns every event with its frame.
  std::vector<EventLog::Entry> Play(std::uint32_t seed) {
    adsdk::sim::Uninstall();
    Engine::Reset();
    SceneManager::CreateScene("AdsTest");
    auto config = AlwaysFills();
    config.admob.rewarded = {1, 0.7f, 0.5f, 1};
    Install(config, seed);
    EventLog events;
    auto ad = adsdk::AdMob().CreateRewardedAd("reward-unit");
    ad->OnAdLoaded.Add([&] { events.Add("loaded"); });
    ad->OnAdFailedToLoad.Add([&] { events.Add("failed"); });
    ad->OnUserEarnedReward.Add([&] { events.Add("reward"); });
    ad->OnAdClosed.Add([&] { events.Add("closed"); });
    adsdk::SecondNetwork().Initialize("game-1", false);
    for (int cycle = 0; cycle < 12; ++cycle) {
      ad->LoadAd({});
      Frames(50);
      if (ad->IsLoaded()) {
        ad->Show();
        Frames(cycle % 2 ? 30 : 70);  // every other one is skipped
        TapClose();
      }
    }
    adsdk::SecondNetwork().Show("rewardedVideo", {[&](adsdk::SecondShowResult r) {
                                   events.Add("second " + std::to_string(static_cast<int>(r)));
                                 }});
    Frames(130);
    TapClose();
    Frames(2);
    return events.entries();
  }
};

TEST_F(SimNetworkRepeatTest, TheSameRunGivesTheSameFrames) {
  const auto first = Play(11);
  const auto second = Play(11);
  EXPECT_EQ(first, second);
  // The run did what it says: loads failed and succeeded, rewards and skips both happened.
  auto count = [&](const std::string& name) {
    return std::count_if(first.begin(), first.end(), [&](const auto& e) { return e.name == name; });
  };
  EXPECT_GT(count("failed"), 0);
  EXPECT_GT(count("loaded"), 0);
  EXPECT_GT(count("reward"), 0);
  EXPECT_GT(count("closed"), count("reward"));
  EXPECT_EQ(count("second 2"), 1);
  for (const auto& e : first) EXPECT_FALSE(e.onMainThread) << e.name;
}

TEST_F(SimNetworkRepeatTest, AnotherSeedFailsOtherLoads) {
  EXPECT_NE(Play(11), Play(12));
}

}  // namespace
