// Which network shows an interstitial, and what follows its close.
#include "AdsFixture.h"
#include "platform/ads/AdsConfig.h"

namespace ads_test {
namespace {

using Ads::AdmobController;

// One attempt per row: the language and what the two networks have ready go in, and the expected
// number of shows on either network comes out.
struct NetworkCase {
  const char* name;
  const char* language;
  bool admobLoaded;
  bool secondReady;
  int admobShows;
  int secondShows;
};

// The fallback runs one way. With "en", a first network that has nothing loaded gives way to the
// second, but with "ru" a second network that is not ready means no ad, even though the first has
// one loaded (third row: 0 and 0).
const NetworkCase kNetworkCases[] = {
    {"english, both available: the first network", "en", true, true, 1, 0},
    {"russian, both available: the second network", "ru", true, true, 0, 1},
    {"russian, the second not ready: nothing", "ru", true, false, 0, 0},
    {"english, nothing loaded: the second network", "en", false, true, 0, 1},
    {"english, neither: nothing", "en", false, false, 0, 0},
};

class InterstitialNetworkTest : public AdsTest, public ::testing::WithParamInterface<NetworkCase> {};

TEST_P(InterstitialNetworkTest, TheAttemptGoesToTheRightNetwork) {
  const NetworkCase& c = GetParam();
  SystemLanguage::Override(c.language);
  // Must be set before the controller starts: the fake copies this flag into an interstitial when
  // it is created, so a later change would not reach the one already made.
  admob->interstitialsLoad = c.admobLoaded;
  if (c.secondReady) second->ready.push_back(AdmobController::SECOND_INTERSTITIAL);
  AdmobController* controller = MakeController(true);
  Frame();
  AdmobController::ShowInterstitial();
  // Asserted rather than expected, because the next line indexes the first element.
  ASSERT_EQ(admob->interstitials.size(), 1u);
  EXPECT_EQ(admob->interstitials[0]->shows, c.admobShows);
  EXPECT_EQ(static_cast<int>(second->shown.size()), c.secondShows);
  if (c.secondShows) {
    EXPECT_EQ(second->shown[0], "Android_Interstitial");
  }
  // The gate closes in all five rows, including the two where nothing was shown: the attempt
  // counts, not the ad.
  EXPECT_FALSE(controller->timeout);
}

// The test name is built from the row index because gtest allows no spaces or punctuation in it,
// and the row names have both.
INSTANTIATE_TEST_SUITE_P(Cases, InterstitialNetworkTest, ::testing::ValuesIn(kNetworkCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(AdsTest, TheLanguageIsAskedAtEachAttempt) {
  admob->interstitialsLoad = true;
  second->ready.push_back(AdmobController::SECOND_INTERSTITIAL);
  // A one-second pacing wait, so that the 1.1 seconds run below reopen the gate for the second
  // attempt.
  MakeController(true)->timeoutAds = 1;
  Frame();
  SystemLanguage::Override("ru");
  AdmobController::ShowInterstitial();
  EXPECT_EQ(second->shown.size(), 1u);
  RunFor(1.1);
  SystemLanguage::Override("en");
  AdmobController::ShowInterstitial();
  // The first attempt went to the second network and left this ad loaded, so the same object
  // serves once the language changes. A language remembered from start-up or from the first
  // attempt would leave the count at 0.
  EXPECT_EQ(admob->interstitials[0]->shows, 1);
}

TEST_F(AdsTest, StartUpInitialisesTheSecondNetworkAndLoadsBothAds) {
  MakeController(true);
  EXPECT_TRUE(admob->interstitials.empty());  // the start step, not the wake step
  Frame();
  EXPECT_EQ(second->gameId, "second-game");
  ASSERT_EQ(admob->interstitials.size(), 1u);
  ASSERT_EQ(admob->rewarded.size(), 1u);
  EXPECT_EQ(admob->interstitials[0]->loads, 1);
  EXPECT_EQ(admob->rewarded[0]->loads, 1);
  // Ids are recorded in order of creation, so this also fixes that the interstitial is requested
  // before the rewarded ad.
  EXPECT_EQ(admob->unitIds, (std::vector<std::string>{"inter-unit", "reward-unit"}));
}

TEST_F(AdsTest, AClosedInterstitialIsReplacedOnTheMainThreadAtTheNextFrame) {
  admob->interstitialsLoad = true;
  MakeController(true);
  Frame();
  AdmobController::ShowInterstitial();
  auto shown = admob->interstitials[0];
  // OnWorker joins its thread, so the handler has fully run by the next line. A count still at 1
  // therefore means the replacement was put off to the main thread, not that it was slow.
  OnWorker([&] { shown->OnAdClosed.Raise(); });
  EXPECT_EQ(admob->interstitials.size(), 1u);  // nothing happened on the worker
  Frame();
  ASSERT_EQ(admob->interstitials.size(), 2u);
  EXPECT_EQ(admob->interstitials[1]->loads, 1);
  // A repeated close from the old ad must not create a third interstitial.
  OnWorker([&] { shown->OnAdClosed.Raise(); });  // the handler went with the close
  Frame();
  EXPECT_EQ(admob->interstitials.size(), 2u);
}

TEST_F(AdsTest, AFailedInterstitialLoadIsNotRetriedAndTheSecondNetworkServes) {
  second->ready.push_back(AdmobController::SECOND_INTERSTITIAL);
  MakeController(true)->timeoutAds = 1;
  Frame();
  OnWorker([&] { admob->interstitials[0]->OnAdFailedToLoad.Raise(); });
  // Each pass runs 1.1 seconds against a one-second wait, so the gate is open again for the next
  // attempt. Three passes give three shows on the second network, while the first keeps its single
  // ad and single load.
  for (int i = 0; i < 3; ++i) {
    AdmobController::ShowInterstitial();
    RunFor(1.1);
  }
  EXPECT_EQ(admob->interstitials.size(), 1u);
  EXPECT_EQ(admob->interstitials[0]->loads, 1);
  EXPECT_EQ(second->shown.size(), 3u);
}

TEST_F(AdsTest, DisableAdsLeavesInterstitialsToTheSecondNetworkButBannersMayComeBack) {
  admob->interstitialsLoad = true;
  second->ready.push_back(AdmobController::SECOND_INTERSTITIAL);
  AdmobController* c = MakeController(true);
  Frame();
  c->RequestBanner();
  AdmobController::DisableAds();
  EXPECT_EQ(admob->interstitials[0]->destroys, 1);
  EXPECT_EQ(admob->banners[0]->destroys, 1);
  EXPECT_EQ(c->interstitial, nullptr);
  EXPECT_EQ(c->bannerView, nullptr);
  AdmobController::ShowInterstitial();
  // The fake stays loaded after Destroy, so a count of 0 shows that the controller let go of the
  // ad rather than finding it unloaded.
  EXPECT_EQ(admob->interstitials[0]->shows, 0);
  EXPECT_EQ(second->shown, (std::vector<std::string>{"Android_Interstitial"}));
  // DisableAds is no lasting switch for banners: a new request builds a second view beside the
  // destroyed one.
  c->RequestBanner();
  EXPECT_EQ(admob->banners.size(), 2u);
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

TEST_F(AdsTest, IdsTheSceneLeavesEmptyComeFromTheBuildsAdSettings) {
  adsdk::AdsConfig config;
  config.admob.bannerId = "cfg-banner";
  config.admob.interId = "cfg-inter";
  config.admob.rewardId = "cfg-reward";
  config.second.gameId = "cfg-game";
  adsdk::SetConfig(config);
  // Built by hand so that the scene's id is already in place when the component joins its object;
  // ownership then moves to that object.
  auto c = std::make_unique<Ads::AdmobController>();
  c->interId = "scene-inter";  // what the scene sets stays
  auto* controller = static_cast<Ads::AdmobController*>(GameObject::Create("Ads")->AddComponent(std::move(c)));
  Frame();
  // The settings are global, so they are put back before the checks. The ids expected below must
  // by then be held by the controller.
  adsdk::SetConfig({});
  EXPECT_EQ(controller->interId, "scene-inter");
  EXPECT_EQ(controller->rewardId, "cfg-reward");
  EXPECT_EQ(controller->bannerId, "cfg-banner");
  EXPECT_EQ(second->gameId, "cfg-game");
  EXPECT_EQ(admob->unitIds, (std::vector<std::string>{"scene-inter", "cfg-reward"}));
}

}  // namespace
}  // namespace ads_test
