/*
 * Checks that applying the ads test mode sets isTestMode on the catalogue a Stats component reads.
 * RunWithProfile stores a config built from a named profile and then applies the mode, so a Stats
 * that should be marked must exist before it is called. The engine, the ads config and the
 * StatsBase cache outlive a test, so they are reset around each one.
 */
#include "progress/AdsRunSetup.h"

#include <gtest/gtest.h>

#include "platform/ads/AdsConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "progress/Stats.h"

namespace {

class AdsRunSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    // A marked catalogue stays in the cache, and the next test would start with test mode already
    // on.
    DataAssets<StatsBase>::ClearCache();
    SceneManager::CreateScene("Main");
  }
  void TearDown() override {
    adsdk::SetConfig({});
    Engine::Reset();
    DataAssets<StatsBase>::ClearCache();
  }
  static void RunWithProfile(const std::string& profile) {
    adsdk::AdsConfig config;
    adsdk::ApplyProfile(profile, config);
    adsdk::SetConfig(config);
    AdsRunSetup::ApplyTestMode();
  }
};

TEST_F(AdsRunSetupTest, TestModeMarksTheCatalogueOfEveryStats) {
  Stats* first = GameObject::Create("Stats")->AddComponent<Stats>();
  ASSERT_TRUE(first->stats);
  ASSERT_FALSE(first->stats->isTestMode);
  RunWithProfile("test-mode");
  EXPECT_TRUE(first->stats->isTestMode);
  // A Stats of a later scene reads the same catalogue.
  EXPECT_TRUE(GameObject::Create("Later")->AddComponent<Stats>()->stats->isTestMode);
}

TEST_F(AdsRunSetupTest, AStatsWithItsOwnCatalogueGetsAMarkedCopy) {
  Stats* stats = GameObject::Create("Stats")->AddComponent<Stats>();
  auto own = std::make_shared<StatsBase>();
  own->drinks.resize(2);
  stats->stats = own;
  RunWithProfile("test-mode");
  // Read through the component again, because its pointer may now lead to a copy rather than to
  // `own`; the two drinks show that the contents came along.
  EXPECT_TRUE(stats->stats->isTestMode);
  EXPECT_EQ(stats->stats->drinks.size(), 2u);
}

TEST_F(AdsRunSetupTest, OtherProfilesLeaveTestModeOff) {
  Stats* stats = GameObject::Create("Stats")->AddComponent<Stats>();
  RunWithProfile("none");
  EXPECT_FALSE(stats->stats->isTestMode);
}

}  // namespace
