// The store meets a disk that fails it, a damaged file with a live journal, and a file that
// another program holds. It never throws away the player's progress for any of them.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/FaultyVfs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace {

using prefs_test::Fault;
using prefs_test::FaultyVfs;
using prefs_test::LogRecorder;
using prefs_test::RawQuery;
using prefs_test::ReadBytes;
using prefs_test::TempDir;
using prefs_test::WriteBytes;

class StoreFailureTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return dir.path() / "prefs.sqlite"; }

  // The store is closed on return, so the caller starts from a finished file with no connection
  // open. SoundEnabled is stored as 0 so that a later read with a default of 1 can tell a kept
  // value from a missing one.
  void MakeHealthyStore() {
    PreferenceStore store(File());
    store.SetInt("coin", 120);
    store.SetInt("SoundEnabled", 0);
  }

  // The files of the folder but SQLite's journal companions, which come and go with connections.
  std::vector<std::string> FilesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename();
      if (!name.ends_with("-wal") && !name.ends_with("-shm")) names.push_back(name);
    }
    // A directory iterator promises no order, so the names are sorted to make two listings
    // comparable with ==.
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir;
};

struct DiskFaultCase {
  const char* name;
  Fault fault;
  bool valuesReadable;  // whether the run in memory still starts from the file's values
};

// Joins the folder helpers of the fixture with one fault per run, so the test body below is the
// same for every fault.
class DiskFaultTest : public StoreFailureTest, public ::testing::WithParamInterface<DiskFaultCase> {};

TEST_P(DiskFaultTest, HealthyFileStaysWhereItIsAndTheRunKeepsToMemory) {
  MakeHealthyStore();
  const std::string before = ReadBytes(File());
  const auto filesBefore = FilesInFolder();
  {
    // Declared before the store and therefore destroyed after it: opening, use and closing of the
    // store all happen while the fault is in place.
    FaultyVfs faulty(GetParam().fault);
    LogRecorder log;
    PreferenceStore store(File());
    EXPECT_FALSE(store.IsPersistent());
    // Where the file's values could not be loaded, the key is missing and reads as 0, the default;
    // otherwise the run starts from the stored 120.
    EXPECT_EQ(store.GetInt("coin"), GetParam().valuesReadable ? 120 : 0);
    store.SetInt("coin", 7);  // the run goes on with its own changes
    EXPECT_EQ(store.GetInt("coin"), 7);
    // This has to be an ASSERT, because the checks after it index the first line.
    ASSERT_EQ(log.lines.size(), 1u) << "said once";
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_NE(log.lines[0].text.find(File().string()), std::string::npos) << log.lines[0].text;
    EXPECT_NE(log.lines[0].text.find("in memory"), std::string::npos) << log.lines[0].text;
  }
  EXPECT_EQ(FilesInFolder(), filesBefore) << "nothing moved aside";
  EXPECT_TRUE(ReadBytes(File()) == before);
  PreferenceStore later(File());  // the disk is fine again: everything is still there
  EXPECT_TRUE(later.IsPersistent());
  // The 7 set during the fault lived in memory only, so the file still gives 120.
  EXPECT_EQ(later.GetInt("coin"), 120);
  EXPECT_EQ(later.GetInt("SoundEnabled", 1), 0);
}

// ReadOnlyFile is the one case here that expects the old values to be loaded; the other three
// start the run with an empty store.
INSTANTIATE_TEST_SUITE_P(Faults, DiskFaultTest,
                         ::testing::Values(DiskFaultCase{"DiskFull", Fault::DiskFull, false},
                                           DiskFaultCase{"ReadError", Fault::ReadError, false},
                                           DiskFaultCase{"ReadOnlyFile", Fault::ReadOnlyFile, true},
                                           DiskFaultCase{"UnwritableFolder", Fault::UnwritableFolder, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A database in WAL mode whose newest changes are still only in its journal (as after a
// crash), with pages of the main file overwritten afterwards.
void MakeDamagedFileWithLiveJournal(const std::filesystem::path& scratch, const std::filesystem::path& target) {
  sqlite3* db = nullptr;
  sqlite3_open(scratch.c_str(), &db);
  // The 400 rows are first checkpointed into the main file, then automatic checkpoints are turned
  // off so that the UPDATE stays in the journal. It changes the 50 rows whose rowid divides by 8:
  // rowid 8 holds i = 7, and its value goes from 7 to 49.
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER);"
               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 399) "
               "INSERT INTO prefs SELECT 'lock_item_with_a_longish_name_' || i, i FROM n;"
               "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA wal_autocheckpoint=0;"
               "UPDATE prefs SET value = value * 7 WHERE rowid % 8 = 0;",
               nullptr, nullptr, nullptr);
  // Copied while the connection is open: the copy's journal is live, as a crash leaves it.
  std::filesystem::copy_file(scratch, target);
  // SQLite finds a journal by the database's name plus "-wal", so the copy has to be named after
  // the target. It must also be taken before the close below, which as the last connection would
  // checkpoint the journal and remove it.
  std::filesystem::copy_file(scratch.string() + "-wal", target.string() + "-wal");
  sqlite3_close(db);
  std::string bytes = ReadBytes(target);
  // Damage starts at byte 12296 and hits every seventh byte from there to the end. What lies
  // before it, the SQLite header included, stays whole, so the file still looks like a database at
  // first.
  for (size_t i = 4096 * 3 + 8; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
  WriteBytes(target, bytes);
}

TEST_F(StoreFailureTest, DamagedFileWithALiveJournalIsMovedAsideUntouched) {
  MakeDamagedFileWithLiveJournal(dir.path() / "scratch.sqlite", File());
  const std::string damaged = ReadBytes(File());
  const std::string journal = ReadBytes(File().string() + "-wal");
  // With an empty journal the comparison at the end would prove nothing.
  ASSERT_FALSE(journal.empty());
  {
    LogRecorder log;
    PreferenceStore store(File());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.HasKey("lock_item_with_a_longish_name_1"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  }
  std::filesystem::path moved;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename();
    // The moved journal files carry the same prefix with "-wal" or "-shm" at the end, so they are
    // skipped and only the main file is picked.
    if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) moved = entry.path();
  }
  ASSERT_FALSE(moved.empty());
  EXPECT_EQ(ReadBytes(moved).size(), damaged.size());
  EXPECT_TRUE(ReadBytes(moved) == damaged) << "the journal was not replayed into the kept file";
  EXPECT_TRUE(ReadBytes(moved.string() + "-wal") == journal) << "the journal is kept beside it";
}

// Another program holds the write lock of the file for as long as this lives.
class WriteLockHolder {
 public:
  explicit WriteLockHolder(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db_);
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write. In WAL mode
    // other connections can still read meanwhile.
    locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~WriteLockHolder() { Release(); }
  // Can be called again, as the destructor does after an explicit call: the pointer is null by
  // then, so the rollback is skipped, and sqlite3_close() does nothing with null.
  void Release() {
    if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }
  // Tells whether the lock was obtained at construction; Release() does not reset it.
  bool locked() const { return locked_; }

 private:
  sqlite3* db_ = nullptr;
  bool locked_ = false;
};

// A named pipe in place of the store or one of its journal companions would block SQLite at
// its first read: the run keeps to memory at once, says so, and leaves the pipe alone.
TEST_F(StoreFailureTest, ANamedPipeForTheFileOrAJournalIsNotOpened) {
  for (const char* suffix : {"", "-wal", "-journal"}) {
    SCOPED_TRACE(suffix);
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    const std::string pipe = File().string() + suffix;
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    LogRecorder log;
    PreferenceStore store(File());
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("coin", 7);
    EXPECT_EQ(store.GetInt("coin"), 7);
    EXPECT_EQ(log.Count(LogLevel::Error, "is a named pipe"), 1);
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  }
}

// Another program that holds the file with an exclusive lock turns away even readers: the run
// starts from the values on disk (its newest, still in the journal, included), waits for the
// file only once, and says plainly that nothing will be saved. The file is left alone.
TEST_F(StoreFailureTest, AFileHeldExclusivelyIsReadFromACopyAndLeftAlone) {
  MakeHealthyStore();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                         "INSERT INTO prefs VALUES('MusicEnabled', 0); COMMIT;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const auto filesBefore = FilesInFolder();
  {
    LogRecorder log;
    const auto start = std::chrono::steady_clock::now();
    PreferenceStore store(File());
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("coin"), 120);
    EXPECT_EQ(store.GetInt("SoundEnabled", 1), 0);
    EXPECT_EQ(store.GetInt("MusicEnabled", 1), 0) << "the holder's own committed change";
    EXPECT_LT(waited, 3.0) << "asked once, not again for a reader";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("starts from the 3 values read from it"), std::string::npos) << log.lines[0].text;
    EXPECT_NE(log.lines[0].text.find("nothing will be saved"), std::string::npos);
    store.SetInt("coin", 7);
  }
  sqlite3_close(other);
  EXPECT_EQ(FilesInFolder(), filesBefore);
  PreferenceStore later(File());
  EXPECT_TRUE(later.IsPersistent());
  EXPECT_EQ(later.GetInt("coin"), 120);
  EXPECT_EQ(later.GetInt("MusicEnabled", 1), 0);
}

TEST_F(StoreFailureTest, BusyFileKeepsChangesInMemoryAndWritesThemLater) {
  MakeHealthyStore();
  // Opened before the lock is taken, so that only the later writes run into it, not the opening.
  auto store = std::make_unique<PreferenceStore>(File());
  WriteLockHolder other(File());
  ASSERT_TRUE(other.locked());
  LogRecorder log;

  store->SetInt("coin", 120);  // unchanged: nothing to write, nothing waits
  store->SetInt("SoundEnabled", 0);
  EXPECT_FALSE(store->HasUnsavedChanges());
  EXPECT_EQ(log.lines.size(), 0u);

  store->SetInt("coin", 95);
  store->SetInt("MusicEnabled", 0);
  store->DeleteKey("SoundEnabled");
  EXPECT_TRUE(store->HasUnsavedChanges());
  EXPECT_EQ(store->GetInt("coin"), 95) << "the game sees its change at once";
  EXPECT_EQ(store->GetInt("MusicEnabled", 1), 0);
  EXPECT_FALSE(store->HasKey("SoundEnabled"));
  // A separate connection still reads the old 120, which shows that the 95 seen above comes from
  // memory and not from the file.
  EXPECT_EQ(RawQuery(File(), "SELECT value FROM prefs WHERE key = 'coin'"), std::vector<std::string>{"120"});
  EXPECT_FALSE(store->Flush());
  // Three changes and a failed Flush() have met the lock by now.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "one line for the whole wait";

  other.Release();
  EXPECT_TRUE(store->Flush());
  EXPECT_FALSE(store->HasUnsavedChanges());
  EXPECT_EQ(RawQuery(File(), "SELECT value FROM prefs WHERE key = 'coin'"), std::vector<std::string>{"95"});
  EXPECT_EQ(RawQuery(File(), "SELECT value FROM prefs WHERE key = 'MusicEnabled'"), std::vector<std::string>{"0"});
  // A waiting deletion has to be remembered like a waiting value; otherwise the row would survive
  // the flush.
  EXPECT_TRUE(RawQuery(File(), "SELECT value FROM prefs WHERE key = 'SoundEnabled'").empty());
}

TEST_F(StoreFailureTest, ChangesStillWaitingAreWrittenWhenTheStoreCloses) {
  MakeHealthyStore();
  auto store = std::make_unique<PreferenceStore>(File());
  {
    WriteLockHolder other(File());
    ASSERT_TRUE(other.locked());
    // The order of these two changes matters: if the clearing were written after the new value,
    // "version" would be lost as well.
    store->DeleteAll();
    store->SetInt("version", 3);
    EXPECT_FALSE(store->HasKey("coin"));
    EXPECT_EQ(store->GetInt("version"), 3);
  }
  // The lock was given up at the end of the block above, and nobody calls Flush(), so destroying
  // the store is what has to write the changes.
  store.reset();
  EXPECT_EQ(RawQuery(File(), "SELECT key || '=' || value FROM prefs"), std::vector<std::string>{"version=3"});
}

// Changes the file never lets be written are counted at the close, in words, with SQLite's
// reason for the last failed write (its connection's own message is gone by then).
TEST_F(StoreFailureTest, ChangesThatCannotBeSavedAtTheCloseAreCountedWithTheReason) {
  struct Case {
    int changes;
    const char* said;
  };
  for (const Case c : {Case{1, "1 change could not be saved (database is locked)"},
                       Case{3, "3 changes could not be saved (database is locked)"}}) {
    SCOPED_TRACE(c.said);
    MakeHealthyStore();
    auto store = std::make_unique<PreferenceStore>(File());
    WriteLockHolder other(File());
    ASSERT_TRUE(other.locked());
    for (int i = 0; i < c.changes; ++i) store->SetInt("key" + std::to_string(i), 40 + i);
    LogRecorder log;
    store.reset();
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, c.said), 1) << log.lines.back().text;
    EXPECT_EQ(log.Count(LogLevel::Error, "not an error"), 0);
  }
}

}  // namespace
