/*
 * Checks the store's ordinary contract and how it handles files it cannot use. Most checks write
 * through one PreferenceStore, close it, then look again through a new store or through RawQuery,
 * which uses its own connection and so sees only what was committed. Damaged files are built as
 * byte strings, written under the store's name and opened; the old bytes must turn up under a
 * ".corrupt-" name while a fresh store takes their place.
 */
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/PrefsTestSupport.h"

namespace {

using prefs_test::LogRecorder;
using prefs_test::RawQuery;
using prefs_test::ReadBytes;
using prefs_test::TempDir;
using prefs_test::WriteBytes;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return dir.path() / "prefs.sqlite"; }
  // Each call opens a new store on the same file. Used as a temporary, as in
  // OpenFile()->GetInt(...), the store closes again at the end of the statement.
  std::unique_ptr<PreferenceStore> OpenFile() { return std::make_unique<PreferenceStore>(File()); }

  // Files in the folder whose name starts with the store's name followed by ".corrupt-".
  std::vector<std::filesystem::path> MovedAside() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) found.push_back(entry.path());
    }
    return found;
  }

  TempDir dir;
};

TEST_F(PreferenceStoreTest, ValuesSurviveCloseAndReopen) {
  {
    auto store = OpenFile();
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("coin", 120);
    store->SetInt("version", 1);
    store->SetInt("coin", 95);  // overwrite, not a second row
  }
  auto store = OpenFile();
  EXPECT_EQ(store->GetInt("coin"), 95);
  EXPECT_EQ(store->GetInt("version"), 1);
  // Three writes to two keys leave two rows.
  EXPECT_EQ(RawQuery(File(), "SELECT COUNT(*) FROM prefs"), std::vector<std::string>{"2"});
}

TEST_F(PreferenceStoreTest, EveryWriteIsCommittedBeforeTheSetterReturns) {
  auto store = OpenFile();
  store->SetInt("coin", 7);
  // Another connection sees the value while the store is still open: nothing waits in a
  // transaction that a crash would lose.
  EXPECT_EQ(RawQuery(File(), "SELECT value FROM prefs WHERE key = 'coin'"), std::vector<std::string>{"7"});
  store->DeleteKey("coin");
  EXPECT_TRUE(RawQuery(File(), "SELECT value FROM prefs WHERE key = 'coin'").empty());
  EXPECT_EQ(RawQuery(File(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(PreferenceStoreTest, MissingKeyGivesTheDefault) {
  auto store = PreferenceStore::OpenInMemory();
  EXPECT_EQ(store->GetInt("coin"), 0);
  EXPECT_EQ(store->GetInt("coin", 250), 250);
  // The read with a default of 250 must not have stored that default.
  EXPECT_FALSE(store->HasKey("coin"));
  store->SetInt("coin", 0);
  EXPECT_TRUE(store->HasKey("coin"));  // a stored 0 is present, not missing
  EXPECT_EQ(store->GetInt("coin", 250), 0);
}

TEST_F(PreferenceStoreTest, HasDeleteAndDeleteAll) {
  auto store = OpenFile();
  store->SetInt("policy", 1);
  store->SetInt("first_launch", 1);
  store->SetInt("fruit_4", 1);
  store->DeleteKey("policy");
  EXPECT_FALSE(store->HasKey("policy"));
  EXPECT_TRUE(store->HasKey("first_launch"));
  store->DeleteKey("never_set");  // deleting a missing key is harmless
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("first_launch"));
  EXPECT_FALSE(store->HasKey("fruit_4"));
  store->SetInt("version", 2);  // the store still works after clearing
  // Closed first, so that the checks below read from the file and not from this store.
  store.reset();
  EXPECT_EQ(OpenFile()->GetInt("version"), 2);
  EXPECT_FALSE(OpenFile()->HasKey("fruit_4"));
}

TEST_F(PreferenceStoreTest, KeysAreStoredLiterally) {
  const std::vector<std::string> keys = {
      "it's",       "\"quoted\"", "'); DROP TABLE prefs; --", "%",        "_",  "fruit_%",
      "a b",        "",           "Ключ",                     "key\\n", "?1", "Robert'); --",
  };
  auto store = OpenFile();
  EXPECT_FALSE(store->HasKey("%"));  // no pattern matching: "%" does not find "fruit_4"
  // Each key gets its index plus 100, so "it's" holds 100 and "_" holds 104. With no two values
  // alike, a mix-up between keys shows in the read below.
  for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 100);
  store.reset();

  store = OpenFile();
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i) + 100) << "key [" << keys[i] << "]";
  }
  // The row count shows that no two keys were merged into one.
  EXPECT_EQ(RawQuery(File(), "SELECT COUNT(*) FROM prefs"), std::vector<std::string>{std::to_string(keys.size())});
  EXPECT_EQ(RawQuery(File(), "SELECT value FROM prefs WHERE key = 'it''s'"), std::vector<std::string>{"100"});
  // As a LIKE pattern "%" would match every key and the deletion would empty the table; as a
  // literal it removes one row.
  store->DeleteKey("%");
  EXPECT_TRUE(store->HasKey("fruit_%"));
  EXPECT_EQ(store->GetInt("_", -1), 104);
}

TEST_F(PreferenceStoreTest, KeyWithNulIsRefused) {
  auto store = PreferenceStore::OpenInMemory();
  LogRecorder log;
  // The length is passed because the constructor would otherwise stop at the NUL and yield plain
  // "coin". The six characters are the four letters, the NUL and the x.
  const std::string withNul("coin\0x", 6);
  store->SetInt(withNul, 5);
  EXPECT_FALSE(store->HasKey("coin"));  // not stored under the cut-off name either
  EXPECT_EQ(store->GetInt(withNul, -1), -1);
  EXPECT_GE(log.Count(LogLevel::Warning), 1);
}

TEST_F(PreferenceStoreTest, IntegersKeepTheirFullRange) {
  const int values[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX};
  {
    auto store = OpenFile();
    for (int v : values) store->SetInt(std::to_string(v), v);
  }
  auto store = OpenFile();
  // The default 12345 is not among the values, so a missing key cannot look like a stored one.
  for (int v : values) EXPECT_EQ(store->GetInt(std::to_string(v), 12345), v);
}

TEST_F(PreferenceStoreTest, StoredValuesBeyondIntAreClamped) {
  OpenFile().reset();  // create the table
  // SQLite integers have 64 bits, so a row can hold more than an int. The value 1099511627776 is 2
  // to the power of 40, whose low 32 bits are all zero: a plain cut would read as 0, where
  // clamping gives INT_MAX. A NULL counts as no value and yields the caller's default.
  RawQuery(File(), "INSERT INTO prefs VALUES('big', 1099511627776), ('small', -1099511627776), ('null', NULL)");
  auto store = OpenFile();
  EXPECT_EQ(store->GetInt("big"), INT_MAX);
  EXPECT_EQ(store->GetInt("small"), INT_MIN);
  EXPECT_EQ(store->GetInt("null", 9), 9);
}

TEST_F(PreferenceStoreTest, MissingFolderIsCreated) {
  // Neither "a" nor "b" exists, so more than one level has to be created.
  const auto nested = dir.path() / "a" / "b" / "prefs.sqlite";
  {
    PreferenceStore store(nested);
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("coin", 3);
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(nested));
  EXPECT_EQ(PreferenceStore(nested).GetInt("coin"), 3);
}

TEST_F(PreferenceStoreTest, UnusableFolderFallsBackToMemory) {
  // A regular file in the folder's place blocks the path even for a user whom permissions would
  // not stop.
  WriteBytes(dir.path() / "blocker", "a file where a folder should be");
  LogRecorder log;
  PreferenceStore store(dir.path() / "blocker" / "prefs.sqlite");
  EXPECT_FALSE(store.IsPersistent());
  store.SetInt("coin", 4);  // the game goes on, for this run only
  EXPECT_EQ(store.GetInt("coin"), 4);
  EXPECT_GE(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(ReadBytes(dir.path() / "blocker"), "a file where a folder should be");
}

TEST_F(PreferenceStoreTest, InMemoryStoresAreSeparateAndLeaveNoFile) {
  auto first = PreferenceStore::OpenInMemory();
  auto second = PreferenceStore::OpenInMemory();
  first->SetInt("coin", 1);
  EXPECT_FALSE(second->HasKey("coin"));
  EXPECT_FALSE(first->IsPersistent());
  // SQLite's special name for a memory database would show up as a file in the working directory
  // if it were taken for a path.
  EXPECT_FALSE(std::filesystem::exists(":memory:"));
}

// A real database file with a few hundred keys, spread over several pages.
std::string MakeDatabaseBytes(const std::filesystem::path& file) {
  {
    // The inner block closes the store before the bytes are read. Until then, recent rows may sit
    // only in the journal, and the main file alone would be incomplete.
    PreferenceStore store(file);
    for (int i = 0; i < 400; ++i) store.SetInt("lock_item_with_a_longish_name_" + std::to_string(i), i);
  }
  std::string bytes = ReadBytes(file);
  std::filesystem::remove(file);
  return bytes;
}

struct DamagedFileCase {
  const char* name;
  // Returns the damaged contents. The scratch path is there for cases that must first build a real
  // database; the lambdas below capture nothing, so they convert to this plain function pointer.
  std::string (*make)(const std::filesystem::path& scratch);
};

// The cases go from bytes that are no database to sound databases with the wrong schema.
// HeaderOnly keeps 60 bytes of SQLite's 100-byte header, and Truncated keeps 5096 bytes, so the
// file ends partway through its contents.
const DamagedFileCase kDamagedFiles[] = {
    {"Garbage", [](const std::filesystem::path&) { return std::string("this is not a database at all\n\x01\x02\xff", 33); }},
    {"HeaderOnly", [](const std::filesystem::path& s) { return MakeDatabaseBytes(s).substr(0, 60); }},
    {"Truncated", [](const std::filesystem::path& s) { return MakeDatabaseBytes(s).substr(0, 4096 + 1000); }},
    {"OverwrittenPages",
     [](const std::filesystem::path& s) {
       std::string bytes = MakeDatabaseBytes(s);
       // The first 4104 bytes stay intact, so the header can still be read and the damage lies
       // further in.
       for (size_t i = 4096 + 8; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
       return bytes;
     }},
    {"WrongColumns",
     [](const std::filesystem::path& s) {
       // SQLite finds nothing wrong with this file: the table has the right name but lacks the key
       // and value columns.
       RawQuery(s, "CREATE TABLE prefs(name TEXT, amount REAL)");
       std::string bytes = ReadBytes(s);
       std::filesystem::remove(s);
       return bytes;
     }},
    {"ForeignDatabase",
     [](const std::filesystem::path& s) {
       // A sound database without a prefs table is also moved aside, rather than having the
       // store's table added to it.
       RawQuery(s, "CREATE TABLE photos(id INTEGER PRIMARY KEY, data BLOB); INSERT INTO photos VALUES(1, x'00')");
       std::string bytes = ReadBytes(s);
       std::filesystem::remove(s);
       return bytes;
     }},
};

class DamagedFileTest : public PreferenceStoreTest, public ::testing::WithParamInterface<DamagedFileCase> {};

TEST_P(DamagedFileTest, IsMovedAsideAndAFreshStoreWorks) {
  const std::string damaged = GetParam().make(dir.path() / "scratch.sqlite");
  ASSERT_FALSE(damaged.empty());
  WriteBytes(File(), damaged);

  LogRecorder log;
  {
    auto store = OpenFile();
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_FALSE(store->HasKey("lock_item_with_a_longish_name_1"));
    store->SetInt("coin", 42);
  }
  // The second open must find the replacement file usable: it reads 42, and the single entry
  // expected below shows that nothing was moved aside again.
  EXPECT_EQ(OpenFile()->GetInt("coin"), 42);

  const auto moved = MovedAside();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_TRUE(ReadBytes(moved[0]) == damaged) << "the old bytes are kept, untouched";
  ASSERT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  for (const auto& line : log.lines) {
    if (line.level == LogLevel::Warning) {
      // The warning has to name the new path, so that the reader of the log can find the kept
      // file.
      EXPECT_NE(line.text.find(moved[0].string()), std::string::npos) << line.text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(kDamagedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, SecondDamageInTheSameSecondGetsItsOwnName) {
  WriteBytes(File(), "garbage one");
  OpenFile().reset();
  // Both moves may fall within one second, where a name made from the time alone would repeat and
  // put the first kept file at risk.
  WriteBytes(File(), "garbage two");
  OpenFile().reset();
  const auto moved = MovedAside();
  ASSERT_EQ(moved.size(), 2u);
  // The listing has no fixed order, so the check asks only that the two contents differ.
  EXPECT_TRUE(ReadBytes(moved[0]) != ReadBytes(moved[1]));
}

TEST_F(PreferenceStoreTest, EmptyFileIsAFreshStoreNotDamage) {
  // SQLite treats a file of zero bytes as a new, empty database, so there is nothing to keep.
  WriteBytes(File(), "");
  auto store = OpenFile();
  EXPECT_TRUE(store->IsPersistent());
  store->SetInt("coin", 1);
  EXPECT_TRUE(MovedAside().empty());
}

}  // namespace
