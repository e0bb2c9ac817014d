/*
 * Exercises the coin balance, item locks and single instance of Setting against the Prefs key
 * store, with Stats joining the instance tests. A typical test builds a lock list, hangs it on a
 * new Setting, calls Init and then compares the component with the raw stored keys. Init has to
 * come before the changes a test expects to find stored, because it either seeds the keys or loads
 * the balance. Reads of Prefs pass -7 as the default, a value no test stores, so a missing key
 * can't pass for a stored 0 or 1. Tests about later runs reset the engine and keep the store.
 */
#include "progress/Setting.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <limits>
#include <memory>

#include "platform/engine/Assets.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/Scene.h"
#include "progress/ProgressFixture.h"
#include "progress/Stats.h"

namespace {

using progress_test::LogRecorder;
using progress_test::ProgressTest;
using progress_test::TempDir;
using ::testing::ElementsAre;

DataAssetRef<DataBase> Locks(std::vector<DataBase::LockElement> elements) {
  auto db = std::make_shared<DataBase>();
  db->lockIdList = std::move(elements);
  return db;
}

// The lock list is attached after AddComponent and before the caller's Init, which seeds from it.
// A null `db` is allowed and stands for a setting without a list.
Setting* MakeSetting(DataAssetRef<DataBase> db, const std::string& name = "Progress") {
  auto* setting = GameObject::Create(name)->AddComponent<Setting>();
  setting->db = std::move(db);
  return setting;
}

// A cost of 0 seeds the key with 0 (open) and any other cost with 1 (locked), so both 30 and -1
// end up as 1. The balance of 40 set beforehand is replaced by 0, since a first run starts without
// coins.
TEST_F(ProgressTest, FirstInitSeedsVersionCoinAndEveryLockId) {
  Setting* setting = MakeSetting(Locks({{"0_1_0", 0}, {"0_1_1", -1}, {"0_1_2", 30}, {"bonus", 0}}));
  setting->coin.SetValue(40);  // the scene's value before Init
  EXPECT_FALSE(Prefs::HasKey("version"));

  setting->Init();

  EXPECT_TRUE(Prefs::HasKey("version"));
  EXPECT_EQ(Prefs::GetInt("version", -7), 0);
  EXPECT_EQ(Prefs::GetInt("coin", -7), 0);
  EXPECT_EQ(setting->coin.Value(), 0);
  EXPECT_EQ(Prefs::GetInt("0_1_0", -7), 0);
  EXPECT_EQ(Prefs::GetInt("0_1_1", -7), 1);  // an advertisement lock is a lock
  EXPECT_EQ(Prefs::GetInt("0_1_2", -7), 1);
  EXPECT_EQ(Prefs::GetInt("bonus", -7), 0);
}

// The stored version key marks the second Init as a later run, so it loads the 70 coins and leaves
// the lock keys alone: the bought item stays 0 and the unbought one stays 1.
TEST_F(ProgressTest, ALaterRunKeepsTheStoreAndSeedsNothingEvenWithANewLockList) {
  TempDir dir;
  const auto file = dir.path() / "prefs.sqlite";
  Prefs::Open(file);
  Setting* first = MakeSetting(Locks({{"0_1_2", 30}, {"0_1_5", -1}}));
  first->Init();
  first->coin.SetValue(70);
  first->OnLockSaveItem(0, 1, 2, true);  // bought during the first run
  // Closing and reopening the same file makes the second half read what was really written to
  // disk, not values left in memory.
  Prefs::Close();
  Engine::Reset();

  Prefs::Open(file);
  SceneManager::CreateScene("Main");
  Setting* second = MakeSetting(Locks({{"0_1_2", 30}, {"0_1_5", -1}, {"0_1_9", 50}}));
  // A value the later Init must overwrite; if 5 survived, the balance would not be coming from the
  // store.
  second->coin.SetValue(5);
  second->Init();

  EXPECT_EQ(second->coin.Value(), 70);
  EXPECT_EQ(Prefs::GetInt("0_1_2", -7), 0);
  EXPECT_EQ(Prefs::GetInt("0_1_5", -7), 1);
  EXPECT_FALSE(Prefs::HasKey("0_1_9"));  // added after the first run: no key, reads as open
  EXPECT_TRUE(second->GetOpenItem(0, 1, 9));
}

// Deleting the keys also deletes the version, so Init on the very same component seeds again: the
// 90 coins drop to 0 and the opened item is locked once more.
TEST_F(ProgressTest, AClearedStoreCountsAsAFirstRunAgain) {
  Setting* setting = MakeSetting(Locks({{"0_1_3", 30}}));
  setting->Init();
  setting->coin.SetValue(90);
  setting->OnLockSaveItem("0_1_3", true);

  Prefs::DeleteAll();
  setting->Init();

  EXPECT_EQ(setting->coin.Value(), 0);
  EXPECT_EQ(Prefs::GetInt("coin", -7), 0);
  EXPECT_EQ(Prefs::GetInt("0_1_3", -7), 1);
}

TEST_F(ProgressTest, EveryCoinChangeIsStoredBeforeTheChangeGoesOn) {
  Setting* setting = MakeSetting(Locks({}));
  setting->Init();
  std::vector<int> storedWhenNotified;
  // The subscriber reads the store from inside the notification, so it sees 25 only if the write
  // came first. Subscribing reports the current value at once, which is why two changes give three
  // entries: 0, 25, 0.
  setting->coin.Subscribe([&](const int&) { storedWhenNotified.push_back(Prefs::GetInt("coin", -7)); });

  setting->coin.SetValue(25);
  EXPECT_EQ(Prefs::GetInt("coin", -7), 25);
  setting->coin.SetValue(setting->coin.Value() - 25);
  EXPECT_EQ(Prefs::GetInt("coin", -7), 0);
  EXPECT_THAT(storedWhenNotified, ElementsAre(0, 25, 0));

  // Each Init reloads the balance from the store, which always holds the latest one.
  Prefs::SetInt("coin", 300);
  setting->Init();
  EXPECT_EQ(setting->coin.Value(), 300);
  // After a second Init a change must still reach the store.
  setting->coin.SetValue(301);
  EXPECT_EQ(Prefs::GetInt("coin", -7), 301);
}

TEST_F(ProgressTest, WithoutALockListTheFirstRunStillSeedsVersionAndCoin) {
  LogRecorder log;
  Setting* setting = MakeSetting(nullptr);
  setting->Init();
  EXPECT_TRUE(Prefs::HasKey("version"));
  EXPECT_TRUE(Prefs::HasKey("coin"));
  EXPECT_EQ(log.lines.size(), 1u);
}

// The three numbers are joined with underscores into the same key the free text form uses, so (0,
// 1, 2) and "0_1_2" name one item. Ids are case-sensitive: "Shop" is not "shop" and costs 0 with a
// warning, while the listed "shop" costs 0 silently.
TEST_F(ProgressTest, LockOperationsUseTheNumericIdOrTheFreeText) {
  Setting* setting = MakeSetting(Locks({{"0_1_2", 30}, {"0_1_5", -1}, {"shop", 0}}));
  setting->Init();

  EXPECT_EQ(Setting::LockId(0, 1, 4), "0_1_4");
  EXPECT_EQ(Setting::LockId(-1, 0, 12), "-1_0_12");

  struct CostCase {
    std::string id;
    int cost;
    bool warned;
  };
  for (const CostCase& c : std::vector<CostCase>{{"0_1_2", 30, false}, {"0_1_5", -1, false}, {"shop", 0, false},
                                                  {"Shop", 0, true}, {"0_1_9", 0, true}}) {
    // A recorder per case, so that a warning from one id can't count for the next.
    LogRecorder log;
    EXPECT_EQ(setting->GetCostItem(c.id), c.cost) << c.id;
    if (c.warned) {
      EXPECT_THAT(log.lines, ElementsAre("Цена не найдена <b>" + c.id + "</b>")) << c.id;
    } else {
      EXPECT_TRUE(log.lines.empty()) << c.id;
    }
  }
  EXPECT_EQ(setting->GetCostItem(0, 1, 2), 30);

  EXPECT_FALSE(setting->GetOpenItem(0, 1, 2));
  EXPECT_TRUE(setting->GetOpenItem("shop"));
  EXPECT_TRUE(setting->GetOpenItem("never_listed"));
  setting->OnLockSaveItem(0, 1, 2, true);
  EXPECT_EQ(Prefs::GetInt("0_1_2", -7), 0);
  EXPECT_TRUE(setting->GetOpenItem(0, 1, 2));
  setting->OnLockSaveItem("shop", false);
  EXPECT_EQ(Prefs::GetInt("shop", -7), 1);

  // Opens items only through the flag on the component: "shop" was locked just above and now reads
  // as open, while the stored 1 of 0_1_5 stays.
  setting->OnLockAllItem();
  EXPECT_TRUE(setting->GetOpenItem("shop"));
  EXPECT_TRUE(setting->GetOpenItem(0, 1, 5));
  EXPECT_EQ(Prefs::GetInt("0_1_5", -7), 1);  // god mode stores nothing
}

// A scene as the game authors it: the progress objects under a root, and a screen beside them.
constexpr const char* kMainScene = R"({
  "objects": [
    { "name": "Managers", "children": [
        { "name": "Progress", "components": [
            { "type": "Stats" },
            { "type": "Setting", "choose": 3, "coin": 5, "isGodMode": true } ] } ] },
    { "name": "Screen" }
  ]
})";

// Writes the scene to a temporary folder and points the scene manager at it, so a test can load
// "Main" repeatedly as the game would.
class SceneReloadTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    dir_.Write("scenes/Main.json", kMainScene);
    SceneManager::SetSceneFolder(dir_.path() / "scenes");
  }
  void TearDown() override {
    // The folder setting outlives the test object, so it is cleared before `dir_` removes the
    // files it points to.
    SceneManager::SetSceneFolder({});
    ProgressTest::TearDown();
  }
  // A failed ASSERT leaves only this helper, not the calling test, which is why the test checks
  // the instances itself after loading.
  static void LoadMain() {
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    Frame();  // the starts run
  }

 private:
  TempDir dir_;
};

TEST_F(SceneReloadTest, TheFirstInstancesSurviveAndTheReloadedCopiesRemoveThemselves) {
  LoadMain();
  Setting* setting = Setting::Inst();
  Stats* stats = Stats::Inst();
  ASSERT_NE(setting, nullptr);
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(setting->choose, 3);
  EXPECT_FALSE(setting->isGodMode);  // false after every start, whatever the scene says
  EXPECT_EQ(setting->gameObject()->name, "Progress");
  EXPECT_EQ(setting->gameObject()->scene(), SceneManager::PersistentScene());  // with its root
  setting->Init();
  setting->coin.SetValue(120);
  setting->choose = 5;
  setting->OnLockAllItem();

  // The second load brings another Progress object while the first lives on in the persistent
  // scene. The frame inside LoadMain lets the copies remove themselves, leaving one component of
  // each type with its run-time values, not the scene's 3 and 5.
  LoadMain();

  EXPECT_EQ(Setting::Inst(), setting);
  EXPECT_EQ(Stats::Inst(), stats);
  EXPECT_EQ(FindAllComponents<Setting>().size(), 1u);
  EXPECT_EQ(FindAllComponents<Stats>().size(), 1u);
  EXPECT_EQ(setting->coin.Value(), 120);
  EXPECT_EQ(setting->choose, 5);
  EXPECT_TRUE(setting->isGodMode);  // holds across scene loads
  setting->Init();                   // the reloaded main controller's call
  EXPECT_EQ(setting->coin.Value(), 120);

  // A new run: the balance comes back from the store, the selected drink from the scene.
  Engine::Reset();
  LoadMain();
  Setting::Inst()->Init();
  EXPECT_EQ(Setting::Inst()->coin.Value(), 120);
  EXPECT_EQ(Setting::Inst()->choose, 3);
  EXPECT_FALSE(Setting::Inst()->isGodMode);
}

// Objects in the template store are skipped even when nothing else exists, whereas a deactivated
// object in a normal scene is found.
TEST_F(ProgressTest, InstFindsInactiveInstancesButNeverTemplates) {
  GameObject* stored = GameObject::Create("Stored", SceneManager::TemplateStore());
  stored->AddComponent<Setting>();
  stored->AddComponent<Stats>();
  EXPECT_EQ(Setting::Inst(), nullptr);
  EXPECT_EQ(Stats::Inst(), nullptr);

  GameObject* parked = GameObject::Create("Parked");
  parked->SetActive(false);
  auto* setting = parked->AddComponent<Setting>();
  auto* stats = parked->AddComponent<Stats>();
  EXPECT_EQ(Setting::Inst(), setting);
  EXPECT_EQ(Stats::Inst(), stats);
}

TEST_F(ProgressTest, InstMovesOnWhenTheCachedInstanceIsDestroyed) {
  Setting* a = MakeSetting(nullptr, "A");
  Setting* b = MakeSetting(nullptr, "B");
  EXPECT_EQ(Setting::Inst(), a);
  // Destroys at once, so the next Inst call can't return the cached `a` and has to look up a live
  // instance.
  Object::DestroyNow(a->gameObject());
  EXPECT_EQ(Setting::Inst(), b);
}

// A lock value a hand edit of the store put there, written with SQL as such an edit would:
// only 0 opens the item (text that SQLite stores as the integer 0 too) and a missing key reads
// as open; anything but 0 or 1 keeps it locked and is said once.
TEST_F(ProgressTest, LockValuesOtherThanZeroOrOneReadAsLockedWithAWarning) {
  struct Case {
    const char* id;
    const char* sql;  // the stored value; null: no row
    bool open;
    bool warned;
  };
  // The last rows guard against careless conversion: 0.5 cut to an integer, or 4294967296 (2 to
  // the power 32) cut to 32 bits, would become 0 and open the item.
  const Case cases[] = {
      {"open", "0", true, false},          {"locked", "1", false, false},  {"missing", nullptr, true, false},
      {"two", "2", false, true},           {"negative", "-1", false, true}, {"text", "'open'", false, true},
      {"zero_text", "'0'", true, false},   {"null", "NULL", false, true},   {"half", "0.5", false, true},
      {"blob", "x'00'", false, true},      {"huge", "4294967296", false, true},
  };
  TempDir dir;
  const auto file = dir.path() / "prefs.sqlite";
  Prefs::Open(file);
  Prefs::SetInt("version", 0);
  sqlite3* edit = nullptr;
  // A second connection to the file Prefs has open, so the rows arrive without passing through
  // Prefs.
  ASSERT_EQ(sqlite3_open(file.c_str(), &edit), SQLITE_OK);
  for (const Case& c : cases) {
    if (!c.sql) continue;
    // The value is spliced in as a bare SQL literal, so each row keeps its own kind: text, blob,
    // NULL, real or integer.
    const std::string sql = "INSERT INTO prefs VALUES('" + std::string(c.id) + "', " + c.sql + ")";
    ASSERT_EQ(sqlite3_exec(edit, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  sqlite3_close(edit);
  Setting* setting = MakeSetting(nullptr);
  for (const Case& c : cases) {
    LogRecorder log;
    EXPECT_EQ(setting->GetOpenItem(c.id), c.open) << c.id;
    EXPECT_EQ(setting->GetOpenItem(c.id), c.open) << c.id;  // read again: said only once
    EXPECT_EQ(log.lines.size(), c.warned ? 1u : 0u) << c.id;
  }
  setting->OnLockSaveItem("text", true);  // opening the item stores a proper 0
  EXPECT_TRUE(setting->GetOpenItem("text"));
  Prefs::Close();
}

// One balance change: `stored` plus `delta` should give `expected`, and `warned` is set where the
// sum had to be cut at the edge of int. The name becomes part of the test's name, so it must be
// unique and hold only letters and digits.
struct CoinEdgeCase {
  const char* name;
  int stored;
  int delta;
  int expected;
  bool warned;
};

class CoinEdgeTest : public ProgressTest, public ::testing::WithParamInterface<CoinEdgeCase> {};

constexpr int kMostCoins = std::numeric_limits<int>::max();
constexpr int kLeastCoins = std::numeric_limits<int>::min();

// With 2147483646 stored, a reward of 50 stops at 2147483647 and logs one warning, and both the
// component and the store hold that value.
TEST_P(CoinEdgeTest, AChangeStopsAtTheStoresIntegerAndSaysSoOnce) {
  const CoinEdgeCase& c = GetParam();
  // With the version present Init takes this for a later run and loads the stored coins; without
  // it the balance would be seeded with 0.
  Prefs::SetInt("version", 0);
  Prefs::SetInt("coin", c.stored);
  Setting* setting = MakeSetting(nullptr);
  setting->Init();
  // Created after Init, so only messages from the changes count. This is the recorder that keeps
  // levels, unlike the unqualified LogRecorder used above, whose lines are plain texts.
  testsupport::LogRecorder log;

  setting->ChangeCoins(c.delta);
  EXPECT_EQ(setting->coin.Value(), c.expected);
  EXPECT_EQ(Prefs::GetInt("coin", -7), c.expected);
  EXPECT_EQ(log.Count(LogLevel::Warning), c.warned ? 1 : 0);
  // Where nothing was cut, a repeat would move the balance on, for example from -70 to -20, so
  // only the cut cases try it.
  if (!c.warned) return;
  setting->ChangeCoins(c.delta);  // a second change past the edge stays there, unlogged
  EXPECT_EQ(setting->coin.Value(), c.expected);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// Covers both ends of int from either side. Landing exactly on the maximum is not an overflow and
// stays unlogged, and a negative balance is kept as it is, not raised to 0.
INSTANTIATE_TEST_SUITE_P(
    Edges, CoinEdgeTest,
    ::testing::Values(CoinEdgeCase{"OneBelowTheMostPlusAReward", kMostCoins - 1, 50, kMostCoins, true},
                      CoinEdgeCase{"TheMostPlusAReward", kMostCoins, 50, kMostCoins, true},
                      CoinEdgeCase{"FiftyBelowTheMostPlusARewardFitsExactly", kMostCoins - 50, 50, kMostCoins, false},
                      CoinEdgeCase{"ANegativeStoredBalanceEarns", -120, 50, -70, false},
                      CoinEdgeCase{"TheLeastEarns", kLeastCoins, 50, kLeastCoins + 50, false},
                      CoinEdgeCase{"TheLeastSpends", kLeastCoins, -30, kLeastCoins, true},
                      CoinEdgeCase{"APurchaseToZero", 30, -30, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
