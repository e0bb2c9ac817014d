// The economy demo's script, played by the game itself against the simulated networks: what
// the store holds afterwards for each way the advertisements can go.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ads/AdsConfig.h"
#include "platform/analytics/Analytics.h"
#include "platform/device/SystemLanguage.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Accelerometer.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/prefs/Prefs.h"
#include "platform/run/Options.h"
#include "platform/run/RunHooks.h"
#include "platform/runtime/Runner.h"
#include "platform/rx/TimeScheduler.h"
#include "platform/tween/Tween.h"
#include "progress/DataAsset.h"
#include "progress/StatsBase.h"
#include "support/ScopedLogLevel.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct WalkCase {
  const char* name;
  const char* ads;
  const char* lang;
  int coin;
  int milk, lemonade, perDrink, everyUse;  // stored lock states: 0 open, 1 locked
  bool everyTapFinds;  // false where no advertisement shows, so "ad_close" has nothing to tap
};

class EconomyWalkThrough : public ::testing::TestWithParam<WalkCase> {
 protected:
  // Nothing the last run left (timers, tweens, the marked catalogue) reaches the next test.
  static void StartClean() { RunHooks::StartOver(); }
  void TearDown() override {
    Log::SetSink(std::move(previousSink_));
    StartClean();
    analytics::SetFile({});
    SystemLanguage::Override("");
  }
  // The script's taps that found nothing to tap.
  void RecordMissedTaps() {
    previousSink_ = Log::SetSink([this](LogLevel level, std::string_view message) {
      if (level == LogLevel::Warning && message.find("to tap") != std::string_view::npos) {
        missedTaps.emplace_back(message);
      }
    });
  }
  std::vector<std::string> missedTaps;

 private:
  Log::Sink previousSink_;
  const testsupport::ScopedLogLevel logLevel_;  // a run sets the level of the whole process
};

TEST_P(EconomyWalkThrough, LeavesTheBalanceAndLockStatesItsAdvertisementsLeadTo) {
  const WalkCase& c = GetParam();
  testsupport::TempDir temp;
  Options options;
  options.headless = true;
  options.scene = "economy-demo";
  options.script = (Assets::BesideProgram() / "scripts" / "economy-demo.txt").string();
  options.dataDir = (temp.path() / "data").string();
  options.Part<adsdk::RunOptions>().profile = c.ads;
  options.lang = c.lang;
  options.seed = 1;
  options.logLevel = LogLevel::Warning;
  RecordMissedTaps();
  // The events' file is chosen once per process; each run here has a data folder of its own.
  analytics::SetFile(temp.path() / "data" / "analytics.jsonl");
  ASSERT_EQ(Runner::Run(options), 0);
  if (c.everyTapFinds) {
    EXPECT_TRUE(missedTaps.empty()) << ::testing::PrintToString(missedTaps);
  }

  ASSERT_TRUE(fs::exists(temp.path() / "data" / "prefs.sqlite"));
  Prefs::Open(temp.path() / "data" / "prefs.sqlite");
  EXPECT_EQ(Prefs::GetInt("coin", -7), c.coin);
  EXPECT_EQ(Prefs::GetInt("0_1_3", -7), c.milk);
  EXPECT_EQ(Prefs::GetInt("0_1_4", -7), c.lemonade);
  EXPECT_EQ(Prefs::GetInt("3_2_0", -7), c.perDrink);
  EXPECT_EQ(Prefs::GetInt("ad_every_use", -7), c.everyUse);
  EXPECT_EQ(Prefs::GetInt("0_1_2", -7), 1) << "never offered";
  Prefs::Close();

  std::ifstream in(temp.path() / "data" / "analytics.jsonl");
  const std::string events{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(events.find(R"("name":"click_button","params":{"choose":3})"), std::string::npos) << events;
}

INSTANTIATE_TEST_SUITE_P(
    EveryProfile, EconomyWalkThrough,
    ::testing::Values(
        // Milk bought (40 → 10), an ad watched for 50, lemonade bought (60 → 10), the skip
        // earns nothing, the every-use item stays locked, the per-drink item opens for milk.
        WalkCase{"Normal", "normal", "en", 10, 0, 0, 0, 1, true},
        // Russian: every rewarded ad comes from the second network; the same end.
        WalkCase{"Russian", "normal", "ru", 10, 0, 0, 0, 1, true},
        // Nothing ever loads: only the purchase goes through.
        WalkCase{"NoAds", "none", "en", 10, 0, 1, 1, 1, false},
        // Every advertisement offer is granted at once, the "skipped" one included.
        WalkCase{"TestMode", "test-mode", "en", 60, 0, 0, 0, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
