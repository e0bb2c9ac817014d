// Rewarded ads: exactly one result per show, on the main thread, at the end of a frame.
#include <thread>

#include "AdsFixture.h"
#include "platform/engine/ComponentRegistry.h"

namespace ads_test {
namespace {

using Ads::AdmobController;
using Ads::ShowResult;

struct Results {
  std::vector<ShowResult> got;
  std::vector<std::thread::id> threads;
  std::function<void(ShowResult)> Callback() {
    return [this](ShowResult r) {
      got.push_back(r);
      threads.push_back(std::this_thread::get_id());
    };
  }
};

// Asks for a rewarded show from its Update, as a button handler would in the middle of a
// frame, and notes what had arrived when the call returned.
class RewardAsker : public Component {
  GLASSFUL_COMPONENT(RewardAsker)
 public:
  Results* results = nullptr;
  bool ask = false;
  size_t seenRightAfter = 99;
  void Update() override {
    if (!ask) return;
    ask = false;
    AdmobController::ShowReward(results->Callback());
    seenRightAfter = results->got.size();
  }
};

TEST_F(AdsTest, NothingLoadedGivesFailedAtTheEndOfTheSameFrameAndStartsANewLoad) {
  MakeController(true);
  Frame();
  Results results;
  auto* asker = GameObject::Create("Asker")->AddComponent<RewardAsker>();
  asker->results = &results;
  Frame();
  EXPECT_FALSE(AdmobController::isRewardLoaded());
  const int loadsBefore = admob->rewarded[0]->loads;
  asker->ask = true;
  Frame();
  EXPECT_EQ(asker->seenRightAfter, 0u);  // not inside the call
  EXPECT_EQ(results.got, (std::vector<ShowResult>{ShowResult::Failed}));
  EXPECT_EQ(results.threads[0], std::this_thread::get_id());
  EXPECT_EQ(admob->rewarded[0]->loads, loadsBefore + 1);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(results.got.size(), 1u);  // never a second result, never Skipped
  EXPECT_EQ(admob->rewarded[0]->shows, 0);
}

struct EventsCase {
  const char* name;
  // Raised on the worker after the show, in order; "frame" lets one frame run between.
  std::vector<std::string> events;
  ShowResult expected;
};

const EventsCase kEventsCases[] = {
    {"reward, then close", {"reward", "close"}, ShowResult::Finished},
    {"reward, a frame, then close", {"reward", "frame", "close"}, ShowResult::Finished},
    {"close without reward", {"close"}, ShowResult::Skipped},
    {"reported loaded but failed to show", {"failToShow"}, ShowResult::Failed},
};

class RewardedEventsTest : public AdsTest, public ::testing::WithParamInterface<EventsCase> {};

TEST_P(RewardedEventsTest, OneResultReachesTheMainThreadAndTheAdLoadsAgain) {
  admob->rewardedLoads = true;
  MakeController(true);
  Frame();
  ASSERT_TRUE(AdmobController::isRewardLoaded());
  Results results;
  AdmobController::ShowReward(results.Callback());
  auto ad = admob->rewarded[0];
  EXPECT_EQ(ad->shows, 1);
  const int loadsBefore = ad->loads;
  Frame();
  EXPECT_TRUE(results.got.empty());  // nothing reported yet: the dispatch keeps waiting
  for (const auto& e : GetParam().events) {
    if (e == "frame") {
      Frame();
      continue;
    }
    OnWorker([&] {
      if (e == "reward") ad->OnUserEarnedReward.Raise();
      if (e == "close") ad->OnAdClosed.Raise();
      if (e == "failToShow") ad->OnAdFailedToShow.Raise();
    });
  }
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(results.got, (std::vector<ShowResult>{GetParam().expected}));
  EXPECT_EQ(results.threads[0], std::this_thread::get_id());
  EXPECT_EQ(ad->loads, loadsBefore + 1);
  EXPECT_EQ(admob->rewarded.size(), 1u);  // the one rewarded-ad object, reloaded
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardedEventsTest, ::testing::ValuesIn(kEventsCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(AdsTest, EachShowHearsOnlyItsOwnOutcome) {
  admob->rewardedLoads = true;
  MakeController(true);
  Frame();
  auto ad = admob->rewarded[0];
  Results first, secondShow;
  AdmobController::ShowReward(first.Callback());
  OnWorker([&] {
    ad->OnUserEarnedReward.Raise();
    ad->OnAdClosed.Raise();
  });
  Frame();
  ad->loaded = true;
  AdmobController::ShowReward(secondShow.Callback());
  OnWorker([&] { ad->OnAdClosed.Raise(); });
  Frame();
  EXPECT_EQ(first.got, (std::vector<ShowResult>{ShowResult::Finished}));
  EXPECT_EQ(secondShow.got, (std::vector<ShowResult>{ShowResult::Skipped}));
}

}  // namespace
}  // namespace ads_test
