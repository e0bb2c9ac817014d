// The number keys played by a script on the game screen of a fresh data folder: a key on a
// locked fruit opens the offer and drops nothing; keys on open fruits drop their pieces.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameStart.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/run/Options.h"
#include "platform/runtime/Runner.h"
#include "support/ScopedLogLevel.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The first object of that name in the dump, searched depth first; null when there is none.
const json* FindObject(const json& objects, const std::string& name) {
  for (const json& o : objects) {
    if (o.at("name") == name) return &o;
    if (const json* found = FindObject(o.at("children"), name)) return found;
  }
  return nullptr;
}

const json* FindInDump(const json& dump, const std::string& name) {
  for (const json& scene : dump.at("scenes")) {
    if (const json* found = FindObject(scene.at("objects"), name)) return found;
  }
  return nullptr;
}

std::vector<int> PieceNums(const json& fruitsPath) {
  std::vector<int> nums;
  for (const json& piece : fruitsPath.at("children")) {
    for (const json& component : piece.at("components")) {
      if (component.at("type") == "Fruit") nums.push_back(component.at("num").get<int>());
    }
  }
  return nums;
}

struct KeysCase {
  const char* name;
  const char* script;  // empty: the asset script fruit-keys.txt
  bool offerOpenAtTheEnd;
  std::vector<int> pieces;
  const char* events;
};

class FruitKeysScript : public ::testing::TestWithParam<KeysCase> {
 protected:
  void TearDown() override { analytics::SetFile({}); }
  testsupport::TempDir temp_;
  const testsupport::ScopedLogLevel logLevel_;
};

TEST_P(FruitKeysScript, AKeyOnALockedFruitOpensTheOfferAndDropsNothing) {
  const KeysCase& c = GetParam();
  fs::path script = Assets::BesideProgram() / "scripts" / "fruit-keys.txt";
  if (*c.script) {
    script = temp_.path() / "keys.txt";
    std::ofstream(script) << c.script;
  }
  Options options;
  options.headless = true;
  options.Part<GameStart::RunOptions>().drink = 1;
  options.script = script.string();
  options.dataDir = (temp_.path() / "data").string();
  options.dumpScene = (temp_.path() / "scene.json").string();
  options.reset = true;
  options.logLevel = LogLevel::Warning;
  analytics::SetFile(temp_.path() / "data" / "analytics.jsonl");
  ASSERT_EQ(Runner::Run(options), 0);

  const json dump = json::parse(std::ifstream(temp_.path() / "scene.json"));
  const json* popup = FindInDump(dump, "ads_popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->at("active").get<bool>(), c.offerOpenAtTheEnd);
  const json* fruits = FindInDump(dump, "fruitsPath");
  ASSERT_NE(fruits, nullptr);
  EXPECT_EQ(PieceNums(*fruits), c.pieces);

  std::ifstream in(temp_.path() / "data" / "analytics.jsonl");
  std::string events;
  for (std::string line; std::getline(in, line);) {
    const json event = json::parse(line);
    events += event.at("name").get<std::string>() + " " + event.at("params").dump() + "\n";
  }
  EXPECT_EQ(events, c.events);
  Prefs::Open(temp_.path() / "data" / "prefs.sqlite");
  EXPECT_FALSE(Prefs::HasKey("fruit_3")) << "the strawberry stays locked";
  Prefs::Close();
}

INSTANTIATE_TEST_SUITE_P(
    OnTheGameScreen, FruitKeysScript,
    ::testing::Values(
        // Key 4 is the pad's fourth button, the locked strawberry; the run ends with its offer up.
        KeysCase{"LockedFruit", "at 2.0 key 4\nat 2.5 quit\n", true, {}, ""},
        // The offer declined, keys 1 and 2 drop the ice and the lemon.
        KeysCase{"AssetScript", "", false, {0, 1},
                 "click_button {\"add_fruit\":0}\nclick_button {\"add_fruit\":1}\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
