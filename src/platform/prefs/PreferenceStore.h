#pragma once
// The game's key-value store of integers, kept in one SQLite table
// `prefs(key TEXT PRIMARY KEY, value INTEGER)` with a WAL journal. Every setter commits before
// it returns, so a crash right after a change loses nothing. A setter that would store the
// value already there writes nothing.
//
// Opening never fails the game. Only a file that SQLite reports as damaged (not a database,
// corrupt) or that holds something other than our table is moved aside, together with its
// journal companions and untouched, to "<name>.corrupt-<timestamp>", and a fresh store is made
// in its place. When the file cannot be used for any other reason (a full disk, an I/O error,
// a read-only file or folder, a file locked by another program) it is left where it is and
// the store lives in memory for this run, starting from what the file holds when it can still
// be read, and says so once in the log.
//
// While the file is busy (another program holds it) or a write fails, the change is kept in
// memory, read back from there, and written at the next chance: at a later call or Flush,
// at most every kRetrySeconds, and when the store closes. No call waits long for the file.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace prefs {
struct Connection;
class PendingChanges;
}  // namespace prefs

class PreferenceStore {
 public:
  static constexpr std::string_view kInMemory = ":memory:";
  static constexpr double kRetrySeconds = 0.5;

  // Opens (or creates) the store in the file at `path`, creating its folder when missing.
  // The path ":memory:" gives an empty store that lives only as long as this object.
  explicit PreferenceStore(const std::filesystem::path& path);
  ~PreferenceStore();  // writes what still waits, if the file lets it
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  static std::unique_ptr<PreferenceStore> OpenInMemory();

  // What a key holds, told apart: nothing, an integer, or something only a hand edit of the
  // file puts there (text, a real number, a blob, NULL), which GetInt reads as SQLite converts it.
  struct Stored {
    enum class Kind { Missing, Integer, Other } kind = Kind::Missing;
    std::int64_t integer = 0;  // for Integer
  };
  Stored Lookup(std::string_view key);

  int GetInt(std::string_view key, int defaultValue = 0);
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // False when the store fell back to memory (or was asked for memory): nothing outlives it.
  bool IsPersistent() const { return persistent_; }
  // Changes that wait to be written (the file was busy or a write failed).
  bool HasUnsavedChanges() const;
  // Tries to write the waiting changes now; true when none are left.
  bool Flush();
  // Flush, when changes wait and the last try is kRetrySeconds old.
  void RetryWhenDue();

 private:
  std::optional<std::int64_t> Read(std::string_view key, bool* exact = nullptr);
  // Writes one change now, or queues it when changes already wait or the write fails.
  void Change(std::string_view key, std::optional<std::int64_t> value);
  bool WriteAll();
  void ReportFailure(int rc);

  std::unique_ptr<prefs::Connection> connection_;
  std::unique_ptr<prefs::PendingChanges> pending_;
  std::chrono::steady_clock::time_point lastTry_{};
  bool persistent_ = false;
  bool failureReported_ = false;
  int lastFailure_ = 0;  // the SQLite result of the last write that failed
};
