#pragma once
// The game's key-value store of integers, kept in one SQLite table
// `prefs(key TEXT PRIMARY KEY, value INTEGER)` with a WAL journal. Every setter commits before
// it returns, so a crash right after a change loses nothing.
//
// Opening never fails the game: a file that is not a readable preference database is moved
// aside to "<name>.corrupt-<timestamp>" and a fresh store is made in its place; when not even
// that works (an unwritable folder, a file locked by another running copy) the store lives in
// memory for this run and says so in the log. Failures later on are logged, never thrown.
#include <filesystem>
#include <memory>
#include <string_view>

namespace prefs {
struct Connection;
}

class PreferenceStore {
 public:
  static constexpr std::string_view kInMemory = ":memory:";

  // Opens (or creates) the store in the file at `path`, creating its folder when missing.
  // The path ":memory:" gives an empty store that lives only as long as this object.
  explicit PreferenceStore(const std::filesystem::path& path);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  static std::unique_ptr<PreferenceStore> OpenInMemory();

  int GetInt(std::string_view key, int defaultValue = 0);
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // False when the store fell back to memory (or was asked for memory): nothing outlives it.
  bool IsPersistent() const { return persistent_; }

 private:
  std::unique_ptr<prefs::Connection> connection_;
  bool persistent_ = false;
};
