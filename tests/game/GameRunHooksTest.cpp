// --drink N against catalogues that cannot give drink N: the run says why in words, never
// with a range of drinks that wrapped around below zero.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameStart.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/run/Options.h"
#include "platform/runtime/Runner.h"
#include "support/LogRecorder.h"
#include "support/ScopedLogLevel.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Each case pairs one faulty catalogue with the exact error text the run must log for it.
struct DrinkCase {
  const char* name;
  const char* stats;  // the Stats component's catalogue as authored; empty: its asset, not there
  const char* message;
};

// Drink 3 is the fourth drink, so a catalogue needs at least four entries to give it. An empty
// list and a missing list give the same words, while a missing file gets its own. With two drinks
// the valid range reads 0 to 1, the count less one.
const DrinkCase kCases[] = {
    {"EmptyList", R"("stats": {"drinks": []})",
     "--drink: the catalogue holds no drinks, so there is no drink 3"},
    {"NoList", R"("stats": {})", "--drink: the catalogue holds no drinks, so there is no drink 3"},
    {"NoCatalogueFile", "", "--drink: the catalogue did not load, so there is no drink 3"},
    {"TooFewDrinks", R"("stats": {"drinks": [{}, {}]})", "--drink: there are 2 drinks (0 to 1), not 3"},
};

struct RunResult {
  int status = 0;
  std::vector<std::string> errors;  // the error lines it logged
};

// The game run headless for two frames with --drink `drink` on the data folder `dataDir`, and
// whatever else `options` says.
RunResult RunWithDrink(Options options, int drink, const fs::path& dataDir) {
  const testsupport::LogTexts errors(LogLevel::Error);
  options.headless = true;
  options.frames = 2;
  options.Part<GameStart::RunOptions>().drink = drink;
  options.dataDir = dataDir.string();
  options.logLevel = LogLevel::Warning;
  const int status = Runner::Run(options);
  return {status, errors.lines};
}

class DrinkFlagTest : public ::testing::TestWithParam<DrinkCase> {
 protected:
  // The asset root is static state. root_ was read when the fixture was built, before the run is
  // handed the temporary folder, so it can be put back here for later tests.
  void TearDown() override { Assets::SetRoot(root_); }

  // A folder of assets with just a scene holding the progress objects.
  void MakeAssets(const DrinkCase& c) {
    // The comma belongs to the optional part. With no stats the component holds just its type, and
    // the JSON stays valid either way.
    const std::string stats = *c.stats ? std::string(", ") + c.stats : "";
    assets_.Write("scenes/Drinks.json", R"({"objects": [
      {"name": "Setting", "components": [{"type": "Setting"}]},
      {"name": "Stats", "components": [{"type": "Stats")" + stats + R"(}]}]})");
    fs::create_directories(assets_.path() / "data");
    for (const char* name : {"DataBase.json", "AccountBase.json"}) {
      fs::copy_file(root_ / "data" / name, assets_.path() / "data" / name);
    }
  }

  std::vector<std::string> RunOnTheCatalogue(int drink) {
    Options options;
    options.assets = assets_.path().string();
    options.scene = "Drinks";
    RunResult run = RunWithDrink(options, drink, data_.path());
    EXPECT_EQ(run.status, 2) << "a drink the catalogue cannot give stops the run";
    return std::move(run.errors);
  }

 private:
  testsupport::TempDir assets_;
  testsupport::TempDir data_;
  const fs::path root_ = Assets::Root();
  const testsupport::ScopedLogLevel logLevel_;
};

TEST_P(DrinkFlagTest, ADrinkTheCatalogueCannotGiveIsRefusedInWords) {
  const DrinkCase& c = GetParam();
  MakeAssets(c);
  const std::vector<std::string> errors = RunOnTheCatalogue(3);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), c.message);
  for (const std::string& e : errors) EXPECT_EQ(e.find("18446744073709551615"), std::string::npos) << e;
}

INSTANTIATE_TEST_SUITE_P(Catalogues, DrinkFlagTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The game's own catalogue: a drink it has opens, one past its last stops the run with exit
// status 2 and one line naming the drinks there are.
TEST(DrinkFlagOnTheGameTest, ADrinkPastTheCatalogueStopsTheRunWithStatusTwo) {
  struct Case {
    int drink;
    int status;
    const char* error;  // empty: none
  };
  const testsupport::ScopedLogLevel logLevel;
  for (const Case& c : {Case{8, 0, ""}, Case{9, 2, "--drink: there are 9 drinks (0 to 8), not 9"},
                        Case{42, 2, "--drink: there are 9 drinks (0 to 8), not 42"}}) {
    SCOPED_TRACE(c.drink);
    const testsupport::TempDir data;
    const RunResult run = RunWithDrink(Options{}, c.drink, data.path());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.errors, *c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
  }
}

}  // namespace
