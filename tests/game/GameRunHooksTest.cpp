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
#include "support/ScopedLogLevel.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct DrinkCase {
  const char* name;
  const char* stats;  // the Stats component's catalogue as authored; empty: its asset, not there
  const char* message;
};

const DrinkCase kCases[] = {
    {"EmptyList", R"("stats": {"drinks": []})",
     "--drink: the catalogue holds no drinks, so there is no drink 3"},
    {"NoList", R"("stats": {})", "--drink: the catalogue holds no drinks, so there is no drink 3"},
    {"NoCatalogueFile", "", "--drink: the catalogue did not load, so there is no drink 3"},
    {"TooFewDrinks", R"("stats": {"drinks": [{}, {}]})", "--drink: there are 2 drinks (0 to 1), not 3"},
};

class DrinkFlagTest : public ::testing::TestWithParam<DrinkCase> {
 protected:
  void TearDown() override { Assets::SetRoot(root_); }

  // A folder of assets with just a scene holding the progress objects.
  void MakeAssets(const DrinkCase& c) {
    const std::string stats = *c.stats ? std::string(", ") + c.stats : "";
    assets_.Write("scenes/Drinks.json", R"({"objects": [
      {"name": "Setting", "components": [{"type": "Setting"}]},
      {"name": "Stats", "components": [{"type": "Stats")" + stats + R"(}]}]})");
    fs::create_directories(assets_.path() / "data");
    for (const char* name : {"DataBase.json", "AccountBase.json"}) {
      fs::copy_file(root_ / "data" / name, assets_.path() / "data" / name);
    }
  }

  std::vector<std::string> RunWithDrink(int drink) {
    std::vector<std::string> errors;
    Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view m) {
      if (level >= LogLevel::Error) errors.emplace_back(m);
    });
    Options options;
    options.headless = true;
    options.frames = 2;
    options.assets = assets_.path().string();
    options.scene = "Drinks";
    options.Part<GameStart::RunOptions>().drink = drink;
    options.dataDir = data_.path().string();
    options.logLevel = LogLevel::Warning;
    EXPECT_EQ(Runner::Run(options), 2) << "a drink the catalogue cannot give stops the run";
    Log::SetSink(std::move(previous));
    return errors;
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
  const std::vector<std::string> errors = RunWithDrink(3);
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
    std::vector<std::string> errors;
    Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view m) {
      if (level >= LogLevel::Error) errors.emplace_back(m);
    });
    Options options;
    options.headless = true;
    options.frames = 2;
    options.Part<GameStart::RunOptions>().drink = c.drink;
    options.dataDir = data.path().string();
    options.logLevel = LogLevel::Warning;
    EXPECT_EQ(Runner::Run(options), c.status);
    Log::SetSink(std::move(previous));
    EXPECT_EQ(errors, *c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
  }
}

}  // namespace
