// One controller for the whole run, the static operations without one, and the time scale
// across focus changes.
#include <fstream>

#include "AdsFixture.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectLookup.h"
#include "support/TempDir.h"

namespace ads_test {
namespace {

using Ads::AdmobController;

// "Screen" stands after the controller in the list, so finding it shows that the objects behind
// the controller were still created.
const char* kSceneWithController = R"({"objects": [
  {"name": "AdmobController", "components": [{"type": "AdmobController", "secondAdsId": "from-scene"}]},
  {"name": "Screen"}
]})";

// The lookup can also return components outside the loaded scenes, which are dropped here. The
// persistent scene counts as loaded, so a controller that was moved there stays in the result.
std::vector<AdmobController*> AllControllers() {
  std::vector<AdmobController*> out;
  for (AdmobController* c : FindAllComponents<AdmobController>()) {
    if (ObjectLookup::BelongsToLoadedScene(c->gameObject())) out.push_back(c);
  }
  return out;
}

TEST_F(AdsTest, TheFirstControllerSurvivesSceneLoadsAndLaterCopiesRemoveThemselves) {
  testsupport::TempDir dir;
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // LoadScene reads it.
  std::ofstream(dir.path() / "WithAds.json") << kSceneWithController;
  SceneManager::SetSceneFolder(dir.path());
  ASSERT_TRUE(SceneManager::LoadScene("WithAds"));
  ASSERT_EQ(AllControllers().size(), 1u);
  AdmobController* first = AdmobController::instance.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->scene(), SceneManager::PersistentScene());
  EXPECT_NE(GameObject::Find("Screen"), nullptr);  // the load went on past the controller
  Frame();
  // Each round brings in one more copy, and the frame after it gives the copy time to be removed.
  for (int load = 0; load < 2; ++load) {
    ASSERT_TRUE(SceneManager::LoadScene("WithAds"));
    EXPECT_NE(GameObject::Find("Screen"), nullptr);
    Frame();
  }
  // Undone before `dir` goes out of scope, so the scene folder does not go on naming the temporary
  // directory.
  SceneManager::SetSceneFolder({});
  EXPECT_EQ(AllControllers(), (std::vector<AdmobController*>{first}));
  EXPECT_EQ(AdmobController::instance.Get(), first);
  // Three loads created three controllers, yet there is one initialization and one rewarded
  // request: both belong to the first.
  EXPECT_EQ(second->initializations, 1);  // the copies never started
  EXPECT_EQ(admob->rewarded.size(), 1u);
}

TEST_F(AdsTest, StaticOperationsWithoutAControllerDoNothingAndSayItOnce) {
  std::vector<std::string> errors;
  auto previous = Log::SetSink([&](LogLevel level, std::string_view text) {
    if (level >= LogLevel::Error) errors.emplace_back(text);
  });
  int results = 0;
  AdmobController::ShowInterstitial();
  AdmobController::ShowReward([&](Ads::ShowResult) { ++results; });
  AdmobController::DisableAds();
  EXPECT_FALSE(AdmobController::isRewardLoaded());
  // A few frames give a delayed result or error the chance to show up before the counts are
  // checked.
  for (int i = 0; i < 3; ++i) Frame();
  // The sink holds a reference to the local `errors`, so it has to be replaced before this test
  // returns.
  Log::SetSink(std::move(previous));
  EXPECT_EQ(results, 0);
  EXPECT_LE(errors.size(), 1u);  // once per run at most (an earlier test may have said it)
  EXPECT_TRUE(admob->interstitials.empty());
}

struct FocusCase {
  const char* name;
  float scaleAtLoss;
  float scaleMeanwhile;  // something else changes it while the focus is away
};

class FocusTest : public AdsTest, public ::testing::WithParamInterface<FocusCase> {};

// The scale saved at the loss wins over whatever was set in between: lost at 0, set to 1
// meanwhile, back to 0 with the focus. The second case runs the same way from 1.
TEST_P(FocusTest, TheTimeScaleAtTheLossComesBackWithTheFocus) {
  MakeController(true);
  Frame();
  Time::timeScale = GetParam().scaleAtLoss;
  Device::SendFocus(false);
  EXPECT_FLOAT_EQ(AdmobController::timeScaleSave, GetParam().scaleAtLoss);
  EXPECT_FLOAT_EQ(Time::timeScale, GetParam().scaleAtLoss);  // losing the focus changes nothing
  Frame();
  Time::timeScale = GetParam().scaleMeanwhile;
  Device::SendFocus(true);
  EXPECT_FLOAT_EQ(Time::timeScale, GetParam().scaleAtLoss);
}

const FocusCase kFocusCases[] = {
    {"popup open: paused, and paused again", 0.f, 1.f},
    {"playing: running, and running again", 1.f, 0.f},
};
// The case texts contain spaces and punctuation, which test names may not, so the names come from
// the index. A third case would also be called "running" and clash with the second.
INSTANTIATE_TEST_SUITE_P(Cases, FocusTest, ::testing::ValuesIn(kFocusCases),
                         [](const auto& info) { return info.index == 0 ? std::string("paused") : std::string("running"); });

}  // namespace
}  // namespace ads_test
