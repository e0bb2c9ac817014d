// The shipped settings under each --ads profile, through the installed networks: which
// network's advertisements load, and when the AdMob banner arrives.
#include <gtest/gtest.h>

#include "SimNetworkFixture.h"
#include "platform/engine/Assets.h"

namespace {

struct ProfileCase {
  const char* profile;
  bool firstLoads;
  bool secondLoads;
};

// Loads the shipped file and applies the profile last, so that anything the profile sets overrides
// the zeroed failure chances. Uses EXPECT because the function returns a value.
adsdk::AdsConfig Shipped(const std::string& profile) {
  adsdk::AdsConfig config;
  std::string error;
  EXPECT_TRUE(adsdk::LoadConfigFile(Assets::BesideProgram() / "data/ads.json", config, error))
      << error;
  // Loads that fail at random would blur what the profile decides.
  config.admob.rewarded.failureChance = 0;
  config.admob.banner.failureChance = 0;
  for (auto& p : config.second.placements) p.ad.failureChance = 0;
  adsdk::ApplyProfile(profile, config);
  return config;
}

class SimNetworkProfileTest : public SimNetworkTest, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(SimNetworkProfileTest, DecidesWhichNetworkLoads) {
  // Replaces the networks that SetUp installed, and must come before the ad is created and before
  // Config() is read for the ids.
  Install(Shipped(GetParam().profile));
  auto ad = adsdk::AdMob().CreateRewardedAd(adsdk::Config().admob.rewardId);
  std::atomic<bool> failed{false};
  ad->OnAdFailedToLoad.Add([&] { failed = true; });
  ad->LoadAd({});
  adsdk::SecondNetwork().Initialize(adsdk::Config().second.gameId, false);
  // Runs 600 frames, meant to outlast the shipped load times, so that an ad not loaded by now
  // counts as one the profile holds back.
  Frames(Seconds(10));
  EXPECT_EQ(ad->IsLoaded(), GetParam().firstLoads);
  // A load without an ad must report its failure; staying silent would fail here.
  EXPECT_EQ(failed.load(), !GetParam().firstLoads);
  EXPECT_EQ(adsdk::SecondNetwork().IsReady("rewardedVideo"), GetParam().secondLoads);
  EXPECT_EQ(adsdk::SecondNetwork().IsBannerLoaded(), GetParam().secondLoads);
  EXPECT_EQ(adsdk::IsTestMode(), std::string(GetParam().profile) == "test-mode");
}

// The slow-banner profile is left to SlowBannerTest, because it changes when the AdMob banner
// arrives and not which network fills.
INSTANTIATE_TEST_SUITE_P(Profiles, SimNetworkProfileTest,
                         ::testing::Values(ProfileCase{"normal", true, true}, ProfileCase{"none", false, false},
                                           ProfileCase{"first-only", true, false},
                                           ProfileCase{"second-only", false, true},
                                           ProfileCase{"test-mode", false, false}),
                         [](const auto& info) {
                           std::string name = info.param.profile;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

class SlowBannerTest : public SimNetworkTest {};

TEST_F(SlowBannerTest, TheAdMobBannerArrivesAfter25Seconds) {
  Install(Shipped("slow-banner"));
  auto banner = adsdk::AdMob().CreateBannerView(adsdk::Config().admob.bannerId, adsdk::AdSize::SmartBanner,
                                                adsdk::AdPosition::Bottom);
  banner->OnAdLoaded.Add([this] { log.Add("loaded"); });
  banner->LoadAd({});
  Frames(Seconds(25) - 1);
  EXPECT_TRUE(log.entries().empty());
  Frames(2);
  ASSERT_EQ(log.names(), std::vector<std::string>{"loaded"});
  // 25 s are 1500 frames. The log holds the engine's own frame number, so this works only because
  // no frame runs before LoadAd.
  EXPECT_NEAR(static_cast<double>(log.entries()[0].frame), Seconds(25), 1);
  // A banner outlives its view unless destroyed, so it is taken down explicitly.
  banner->Destroy();
}

}  // namespace
