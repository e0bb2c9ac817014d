/*
 * Checks the shipped data assets, the StatsBase catalogue and the DataBase lock list, and the
 * loader that reads them. Some tests load the real files and check that their entries agree with
 * each other and with the sound clip names. Others point the asset root at a temporary directory,
 * write broken files there and compare the logged messages. The rest cover caching, scene files
 * that name or inline an asset, and copying components that hold one. Loaded assets and remembered
 * failures are shared through DataAssets, so the order of loads within a test matters.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <string>

#include "../../tools/soundgen/ClipNames.h"
#include "platform/engine/Assets.h"
#include "platform/engine/ObjectCopy.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/SceneFile.h"
#include "progress/DataBase.h"
#include "progress/ProgressFixture.h"
#include "progress/Setting.h"
#include "progress/Stats.h"
#include "progress/StatsBase.h"

namespace {

using progress_test::LogRecorder;
using progress_test::ProgressTest;
using progress_test::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

bool IsClipName(const std::string& name) {
  return std::any_of(soundgen::kClipNames.begin(), soundgen::kClipNames.end(),
                     [&](const soundgen::ClipName& c) { return c.name == name; });
}

// A string shorter than the prefix compares unequal, so "fr" does not start with "fruit_".
bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

TEST_F(ProgressTest, TheCatalogueHoldsDrinksAndFruitPadPiecesWithTheirPicturesSoundsAndBodies) {
  auto catalogue = DataAssets<StatsBase>::Load("StatsBase");
  ASSERT_NE(catalogue, nullptr);

  ASSERT_GE(catalogue->drinks.size(), 8u);
  int fizzy = 0;
  for (size_t i = 0; i < catalogue->drinks.size(); ++i) {
    const auto& d = catalogue->drinks[i];
    // Asserted rather than expected, because the lines below dereference these sprites.
    ASSERT_TRUE(d.backLiquidTextureSprite && d.forwardLiquidTextureSprite && d.upLineSprite) << "drink " << i;
    // The three pictures of one drink belong together.
    const std::string back = d.backLiquidTextureSprite->name();
    ASSERT_TRUE(StartsWith(back, "drink_") && back.ends_with("_back")) << back;
    // Drops the five characters of "_back", so "drink_x_back" gives "drink_x", which the other two
    // names must share.
    const std::string stem = back.substr(0, back.size() - 5);
    EXPECT_EQ(d.forwardLiquidTextureSprite->name(), stem + "_front");
    EXPECT_EQ(d.upLineSprite->name(), stem + "_line");
    EXPECT_TRUE(IsClipName(d.pourSoundName)) << "drink " << i << " pours \"" << d.pourSoundName << "\"";
    // Adds 1 for a fizzy drink and 0 for a still one; the checks after the loop want at least two
    // fizzy and at least one still.
    fizzy += d.isFizz;
  }
  EXPECT_GE(fizzy, 2);
  EXPECT_LT(fizzy, static_cast<int>(catalogue->drinks.size()));

  ASSERT_GE(catalogue->fruits.size(), 8u);
  std::set<const GameObject*> bodies;
  for (size_t i = 0; i < catalogue->fruits.size(); ++i) {
    const auto& f = catalogue->fruits[i];
    ASSERT_TRUE(f.prefab) << "fruit " << i;
    // The template's number must equal its position in the list, so reordering the fruits means
    // renaming their templates and pictures too.
    EXPECT_EQ(f.prefab->name, "fruit_" + std::to_string(i));
    EXPECT_FALSE(ObjectLookup::BelongsToLoadedScene(f.prefab.Get()));  // a template, not a live object
    bodies.insert(f.prefab.Get());
    ASSERT_TRUE(f.iconSprite) << "fruit " << i;
    // The underscore after the number keeps "fruit_1" from accepting a picture of "fruit_10".
    EXPECT_TRUE(StartsWith(f.iconSprite->name(), "fruit_" + std::to_string(i) + "_")) << f.iconSprite->name();
  }
  // The set drops repeats, so equal sizes mean that no two fruits share a template.
  EXPECT_EQ(bodies.size(), catalogue->fruits.size());
  EXPECT_EQ(catalogue->fruits[0].iconSprite->name(), "fruit_0_ice");
  EXPECT_FALSE(catalogue->fruits[1].isLock);
  EXPECT_FALSE(catalogue->fruits[2].isLock);
  EXPECT_TRUE(std::any_of(catalogue->fruits.begin(), catalogue->fruits.end(), [](const auto& f) { return f.isLock; }));
}

// The cost field carries the kind of lock: 0 is free, -1 is opened by an advertisement and a
// positive number is a price in coins. Anything below -1 is rejected, and each kind must occur at
// least once.
TEST_F(ProgressTest, TheLockListLocksEveryDrinkForFreeForAnAdvertisementOrForCoins) {
  auto locks = DataAssets<DataBase>::Load("DataBase");
  auto catalogue = DataAssets<StatsBase>::Load("StatsBase");
  ASSERT_NE(locks, nullptr);
  ASSERT_NE(catalogue, nullptr);
  EXPECT_GT(locks->coinForAds, 0);

  std::set<std::string> ids;
  int free = 0, advertisement = 0, priced = 0;
  for (const auto& e : locks->lockIdList) {
    // insert reports false in `second` when the id is already in the set, which is how a duplicate
    // shows up.
    EXPECT_TRUE(ids.insert(e.idLockItem).second) << "listed twice: " << e.idLockItem;
    EXPECT_GE(e.cost, -1) << e.idLockItem;
    free += e.cost == 0;
    advertisement += e.cost == -1;
    priced += e.cost > 0;
  }
  EXPECT_GT(free, 0);
  EXPECT_GT(advertisement, 0);
  EXPECT_GT(priced, 0);
  // The drink buttons share one lock per drink: "0_1_" and the drink's number.
  for (size_t i = 0; i < catalogue->drinks.size(); ++i) EXPECT_TRUE(locks->IsContains(Setting::LockId(0, 1, static_cast<int>(i)))) << i;
  EXPECT_EQ(locks->lockIdList.front().cost, 0);  // the first drink is always open
}

// Case, a trailing space, a mere prefix and the empty string each have to miss, so ids are neither
// trimmed nor matched in part.
TEST(DataBaseTest, IsContainsComparesIdsExactly) {
  DataBase db;
  db.lockIdList = {{"0_1_2", 30}, {"shop", 0}};
  struct Case {
    const char* id;
    bool listed;
  };
  for (const Case& c : {Case{"0_1_2", true}, Case{"shop", true}, Case{"Shop", false}, Case{"0_1_2 ", false},
                        Case{"0_1", false}, Case{"", false}}) {
    EXPECT_EQ(db.IsContains(c.id), c.listed) << '"' << c.id << '"';
  }
}

TEST_F(ProgressTest, EachAssetIsReadOnceAndAgainOnlyWhenItsTemplatesAreGone) {
  auto first = DataAssets<StatsBase>::Load("StatsBase");
  ASSERT_NE(first, nullptr);
  // Compares pointers, not contents: the second load must return the very same object.
  EXPECT_EQ(DataAssets<StatsBase>::Load("StatsBase"), first);
  EXPECT_EQ(GameObject::Create("Holder")->AddComponent<Stats>()->stats, first);  // the class default

  Engine::Reset();  // drops every template
  // `first` still keeps the catalogue itself alive; only its reference to the template has gone
  // empty, which is what makes the next load read the file again.
  EXPECT_FALSE(first->fruits[0].prefab);
  auto again = DataAssets<StatsBase>::Load("StatsBase");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->fruits[0].prefab);
  EXPECT_EQ(DataAssets<StatsBase>::Load("StatsBase"), again);
}

// Points the asset root at a directory of its own, so a test can write malformed files without
// touching the real data. The real root is saved in SetUp after the base fixture has run and put
// back before the base fixture tears down; otherwise later tests would look for their assets in
// the temporary directory.
class BrokenAssetTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    savedRoot_ = Assets::Root();
    Assets::SetRoot(dir.path());
    // Failures are remembered for the whole run; each test starts without that memory.
    DataAssets<StatsBase>::ClearCache();
    DataAssets<DataBase>::ClearCache();
  }
  void TearDown() override {
    Assets::SetRoot(savedRoot_);
    ProgressTest::TearDown();
  }
  TempDir dir;

 private:
  std::filesystem::path savedRoot_;
};

TEST_F(BrokenAssetTest, AMalformedFileIsRejectedNamingTheFileThePathAndWhatWasExpected) {
  // Gives the MissingSprite case a template that exists, so its prefab is accepted and loading
  // gets as far as the sprite.
  dir.Write("templates/fruit_0.json", R"({"objects": [{"name": "fruit_0"}]})");
  struct Case {
    const char* name;
    const char* text;
    const char* message;  // after the file's path
  };
  // Each message is a path into the JSON followed by what was expected there. Array positions
  // count from 0, so the bad third drink is reported as /drinks/2/isFizz. 1e400 is too large for a
  // double, so the parser itself refuses it and the path is the root.
  const std::vector<Case> stats = {
      {"NotJson", "{\"drinks\": [", ": /: expected valid JSON"},
      {"NumberBeyondDouble", R"({"drinks": [{"isFizz": 1e400}]})", ": /: expected valid JSON ([json.exception.out_of_range.406]"},
      {"NotAnObject", "[1, 2]", ": /: expected an object with the asset's fields"},
      {"FizzWord", R"({"drinks": [{}, {}, {"isFizz": "yes"}]})", ": /drinks/2/isFizz: expected true or false"},
      {"DrinksObject", R"({"drinks": {"isFizz": true}})", ": /drinks: expected an array"},
      {"UnknownTop", R"({"isTestMode": false, "drink": []})", ": /drink: expected one of the asset's fields"},
      {"UnknownInner", R"({"fruits": [{"isLock": true, "colour": 1}]})",
       ": /fruits/0/colour: expected one of the record's fields (there is no field \"colour\")"},
      {"MissingTemplate", R"({"fruits": [{"prefab": "template:fruit_9"}]})",
       ": /fruits/0/prefab: expected a reference to an existing template (\"fruit_9\""},
      {"SceneObject", R"({"fruits": [{"prefab": "Canvas/Glass"}]})",
       ": /fruits/0/prefab: expected a template reference \"template:NAME\""},
      {"MissingSprite", R"({"fruits": [{"prefab": "template:fruit_0", "iconSprite": "fruit_0_nothing"}]})",
       ": /fruits/0/iconSprite: expected an existing sprite"},
  };
  // Each case has its own file name, because a failed name is remembered and would not be read or
  // logged a second time.
  for (const Case& c : stats) {
    dir.Write(std::string("data/") + c.name + ".json", c.text);
    // A new recorder for each case keeps an earlier message from satisfying this one's check.
    LogRecorder log;
    EXPECT_EQ(DataAssets<StatsBase>::Load(c.name), nullptr) << c.name;
    const std::string file = (dir.path() / "data" / (std::string(c.name) + ".json")).string();
    ASSERT_FALSE(log.lines.empty()) << c.name;
    EXPECT_THAT(log.lines.back(), HasSubstr(file + c.message)) << c.name;
  }

  dir.Write("data/CostText.json", R"({"lockIdList": [{"idLockItem": "0_1_0", "cost": 0}, {"idLockItem": "0_1_1", "cost": 1.5}]})");
  LogRecorder log;
  EXPECT_EQ(DataAssets<DataBase>::Load("CostText"), nullptr);
  EXPECT_EQ(DataAssets<DataBase>::Load("Missing"), nullptr);
  EXPECT_EQ(DataAssets<DataBase>::Load("../DataBase"), nullptr);
  EXPECT_EQ(DataAssets<DataBase>::Load("CostText"), nullptr);  // known bad: not read or logged again
  // Four loads but three lines: the repeated CostText adds none.
  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_THAT(log.lines[0], HasSubstr("CostText.json: /lockIdList/1/cost: expected an integer"));
  EXPECT_THAT(log.lines[1], HasSubstr("Missing.json: /: expected a readable file"));
  EXPECT_THAT(log.lines[2], HasSubstr("\"../DataBase\": /: expected a plain asset name"));
}

// A named pipe where a data asset belongs is refused at once instead of blocking the read.
TEST_F(BrokenAssetTest, ANamedPipeForADataAssetIsRefusedNamingIt) {
  const std::filesystem::path pipe = dir.path() / "data" / "Piped.json";
  // The pipe is made directly with mkfifo, which does not create missing parent directories.
  std::filesystem::create_directories(pipe.parent_path());
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  LogRecorder log;
  EXPECT_EQ(DataAssets<DataBase>::Load("Piped"), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_THAT(log.lines[0], HasSubstr(pipe.string() + ": /: expected a readable file (it is a named pipe)"));
}

// A component field can hold an asset's name, which gives the shared cached object, or the asset's
// fields written in place, which gives values found in no data file. The Stats is checked by
// pointer and the Setting by its values. A name that fails to load makes the parse fail, with the
// path of the field in the error.
TEST_F(ProgressTest, ScenesNameTheAssetsOrGiveThemInline) {
  const auto loaded = SceneFile::Parse(R"({"objects": [{"name": "Progress", "components": [
      {"type": "Stats", "stats": "StatsBase"},
      {"type": "Setting", "db": {"coinForAds": 10, "lockIdList": [{"idLockItem": "0_1_4", "cost": 30}]}, "choose": 2}]}]})",
                                       "inline.json");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  const GameObject& obj = *loaded.roots.front();
  EXPECT_EQ(obj.GetComponent<Stats>()->stats, DataAssets<StatsBase>::Load("StatsBase"));
  const Setting* setting = obj.GetComponent<Setting>();
  ASSERT_NE(setting->db, nullptr);
  EXPECT_EQ(setting->db->coinForAds, 10);
  EXPECT_EQ(setting->GetCostItem("0_1_4"), 30);
  EXPECT_EQ(setting->choose, 2);

  const auto bad = SceneFile::Parse(R"({"objects": [{"name": "Progress", "components": [{"type": "Setting", "db": "NoSuchList"}]}]})",
                                    "bad.json");
  EXPECT_THAT(bad.error, HasSubstr("bad.json: /objects/0/components/0/db: expected the name of a data asset that loads"));
}

// A copied component whose asset came from the class default must point at the same object. For
// one built in code only the contents are compared, so the copy may share it or hold a duplicate.
TEST_F(ProgressTest, CopiesKeepTheirAssets) {
  auto* named = GameObject::Create("Named")->AddComponent<Setting>();
  auto* own = GameObject::Create("Own")->AddComponent<Setting>();
  auto made = std::make_shared<DataBase>();
  made->coinForAds = 7;
  made->lockIdList = {{"gift", -1}};
  own->db = made;

  EXPECT_EQ(MakeCopy(named)->db, named->db);
  const Setting* copy = MakeCopy(own);
  ASSERT_NE(copy->db, nullptr);
  EXPECT_EQ(copy->db->coinForAds, 7);
  ASSERT_EQ(copy->db->lockIdList.size(), 1u);
  EXPECT_EQ(copy->db->lockIdList[0].idLockItem, "gift");
  EXPECT_EQ(copy->db->lockIdList[0].cost, -1);
}

}  // namespace
