#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/RegularFile.h"
#include "platform/prefs/Connection.h"
#include "platform/prefs/MoveAside.h"
#include "platform/prefs/PendingChanges.h"

namespace prefs {
namespace {

std::string Quoted(const std::filesystem::path& path) {
  std::string text = path.string();
  text.insert(text.begin(), '"');
  text.push_back('"');
  return text;
}

std::unique_ptr<Connection> OpenMemory() {
  OpenError error;
  auto connection = Connection::Open(std::string(PreferenceStore::kInMemory), error);
  if (!connection) Log::Error("Preferences: cannot make an in-memory store: " + error.message);
  return connection;
}

// The store for a run whose file cannot be used: in memory, holding what the file still
// shows to a reader. Returns how many values it took over, or -1 when the file cannot be read.
int CopyReadableValues(const std::filesystem::path& file, Connection& memory) {
  OpenError error;
  auto reader = Connection::OpenReadOnly(file.string(), error);
  if (!reader) return -1;
  int copied = 0;
  const bool read =
      reader->ForEachValue([&](std::string_view key, std::int64_t value) { copied += memory.Write(key, value) == SQLITE_OK; });
  return read ? copied : -1;
}

// Another program that holds the file exclusively turns even a reader away, but the bytes on
// disk still hold every committed value: the file and its journal are copied to a scratch
// folder and read there (the copy's journal is replayed into the copy, never into the file).
int CopyValuesFromSnapshot(const std::filesystem::path& file, Connection& memory) {
  std::string pattern = (std::filesystem::temp_directory_path() / "glassful-prefs-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return -1;
  const std::filesystem::path scratch = pattern, copy = scratch / file.filename();
  std::error_code ec;
  std::filesystem::copy_file(file, copy, ec);
  if (!ec && std::filesystem::exists(file.string() + "-wal", ec)) {
    std::filesystem::copy_file(file.string() + "-wal", copy.string() + "-wal", ec);
  }
  int copied = -1;
  OpenError error;
  if (!ec) {
    if (auto reader = Connection::Open(copy.string(), error)) {
      copied = 0;
      if (!reader->ForEachValue([&](std::string_view key, std::int64_t value) {
            copied += memory.Write(key, value) == SQLITE_OK;
          })) {
        copied = -1;
      }
    }
  }
  std::filesystem::remove_all(scratch, ec);
  return copied;
}

bool HeldByAnother(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

bool EnsureFolder(const std::filesystem::path& file, std::string& why) {
  const std::filesystem::path folder = file.parent_path();
  // A bare file name has no parent, so there is nothing to create.
  if (folder.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) why = "cannot create the folder " + Quoted(folder) + ": " + ec.message();
  return !ec;
}

// Empty when the store's file and its journal companions are regular files or missing, else
// what is wrong: SQLite would block for ever on a named pipe in their place.
std::string NotAFile(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::filesystem::path path = file.string() + suffix;
    if (const std::string kind = RegularFile::Kind(path); !kind.empty()) return path.filename().string() + " is " + kind;
  }
  return "";
}

// Opens the file; a damaged file is moved aside once and a fresh store made instead. Null
// with `why` set when the file is to be left alone.
std::unique_ptr<Connection> OpenFile(const std::filesystem::path& file, std::string& why, int& failure) {
  if (why = NotAFile(file); !why.empty()) return nullptr;
  OpenError error;
  const Companions companions = Companions::Of(file);
  if (auto connection = Connection::Open(file.string(), error)) return connection;
  failure = error.code;
  std::error_code ec;
  if (!error.FileIsAtFault() || !std::filesystem::is_regular_file(file, ec)) {
    why = error.message;
    return nullptr;
  }
  const auto movedTo = MoveAside(file, companions);
  if (!movedTo) {
    why = "it is damaged (" + error.message + ") and cannot be moved aside";
    return nullptr;
  }
  Log::Warning("Preferences: " + Quoted(file) + " is not a readable preference database (" + error.message +
               "); moved it to " + Quoted(*movedTo) + " and started a fresh store");
  auto fresh = Connection::Open(file.string(), error);
  if (!fresh) why = "cannot create a fresh store: " + error.message;
  return fresh;
}

// "1 value", "3 values".
std::string Counted(std::size_t n, const std::string& noun) {
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

bool UsableKey(std::string_view key) {
  // SQLite leaves text with an embedded NUL undefined, so such a key is refused outright.
  if (key.find('\0') == std::string_view::npos) return true;
  Log::Warning("Preferences: a key with a NUL character is ignored");
  return false;
}

// Rows hold 64-bit integers, so a stored 3000000000 reads as 2147483647 where int has 32 bits,
// rather than wrapping to a negative number.
int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
}

}  // namespace
}  // namespace prefs

PreferenceStore::PreferenceStore(const std::filesystem::path& path) : pending_(std::make_unique<prefs::PendingChanges>()) {
  if (path.native() != kInMemory) {
    std::error_code ec;
    // Absolute, so a relative name can never be read by SQLite as a "file:" URI.
    const std::filesystem::path file = std::filesystem::absolute(path, ec);
    std::string why = ec ? ec.message() : "";
    int failure = SQLITE_OK;
    if (!ec && prefs::EnsureFolder(file, why)) connection_ = prefs::OpenFile(file, why, failure);
    persistent_ = connection_ != nullptr;
    if (!connection_) {
      connection_ = prefs::OpenMemory();
      int copied = -1;
      if (connection_ && prefs::NotAFile(file).empty() && std::filesystem::exists(file, ec)) {
        // A file held by another program was waited for once already: it is not asked again.
        copied = prefs::HeldByAnother(failure) ? prefs::CopyValuesFromSnapshot(file, *connection_)
                                               : prefs::CopyReadableValues(file, *connection_);
      }
      const std::string cannot = "Preferences: cannot use " + prefs::Quoted(file) + " (" + why + "); ";
      if (copied >= 0) {
        Log::Error(cannot + "the file is left as it is, this run starts from the " + prefs::Counted(static_cast<std::size_t>(copied), "value") +
                   " read from it and keeps changes in memory: nothing will be saved");
      } else {
        Log::Error(cannot + "nor can it be read, so this run shows progress from the defaults and keeps changes in " +
                   "memory: nothing will be saved");
      }
    }
  }
  if (!connection_) connection_ = prefs::OpenMemory();
}

PreferenceStore::~PreferenceStore() {
  if (!connection_ || pending_->Empty()) return;
  // The last chance: wait for the file a little longer than during play.
  connection_->SetBusyTimeout(prefs::kOpenBusyMs);
  if (!Flush()) {
    Log::Error("Preferences: " + prefs::Counted(pending_->Count(), "change") + " could not be saved (" +
               sqlite3_errstr(lastFailure_) + ")");
  }
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
  return std::make_unique<PreferenceStore>(std::filesystem::path(kInMemory));
}

bool PreferenceStore::HasUnsavedChanges() const { return !pending_->Empty(); }

std::optional<std::int64_t> PreferenceStore::Read(std::string_view key, bool* exact) {
  RetryWhenDue();
  if (exact) *exact = true;
  if (auto waiting = pending_->Lookup(key)) return *waiting;
  int rc = SQLITE_OK;
  auto stored = connection_->Read(key, rc, exact);
  if (rc != SQLITE_OK) Log::Error("Preferences: reading \"" + std::string(key) + "\" failed: " + connection_->LastError());
  return stored;
}

PreferenceStore::Stored PreferenceStore::Lookup(std::string_view key) {
  if (!connection_ || !prefs::UsableKey(key)) return {};
  bool exact = true;
  const auto stored = Read(key, &exact);
  if (!exact) return {Stored::Kind::Other};
  if (!stored) return {};
  return {Stored::Kind::Integer, *stored};
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
  if (!connection_ || !prefs::UsableKey(key)) return defaultValue;
  const auto stored = Read(key);
  return stored ? prefs::ClampToInt(*stored) : defaultValue;
}

bool PreferenceStore::HasKey(std::string_view key) {
  return connection_ && prefs::UsableKey(key) && Read(key).has_value();
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  if (connection_ && prefs::UsableKey(key)) Change(key, value);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  if (connection_ && prefs::UsableKey(key)) Change(key, std::nullopt);
}

void PreferenceStore::DeleteAll() {
  if (!connection_) return;
  // Gives older changes their chance first; if they get written, the queue is empty and the
  // deletion can go directly to the database.
  RetryWhenDue();
  if (pending_->Empty()) {
    const int rc = connection_->DeleteAll();
    if (rc == SQLITE_OK) return;
    ReportFailure(rc);
  }
  // Reached when the direct deletion failed or older changes still wait. Deleting directly in the
  // second case would let those older values come back at the next flush.
  pending_->DeleteAll();
}

void PreferenceStore::Change(std::string_view key, std::optional<std::int64_t> value) {
  // Unchanged values are not written: a busy file costs nothing then, and the game writes
  // its switches at every start.
  // A value that only reads as this one (text, a real number: a hand edit) is written over.
  bool exact = true;
  if (Read(key, &exact) == value && exact) return;
  if (pending_->Empty()) {
    const int rc = value ? connection_->Write(key, *value) : connection_->Delete(key);
    if (rc == SQLITE_OK) return;
    ReportFailure(rc);
  }
  value ? pending_->Set(key, *value) : pending_->Delete(key);
}

// Starts the wait before the next retry on every failure, but warns only once until a flush
// succeeds.
void PreferenceStore::ReportFailure(int rc) {
  lastTry_ = std::chrono::steady_clock::now();
  if (failureReported_) return;
  failureReported_ = true;
  Log::Warning(std::string("Preferences: cannot save now (") + sqlite3_errstr(rc) +
               "); the change is kept and written as soon as the file lets it");
}

void PreferenceStore::RetryWhenDue() {
  if (pending_->Empty()) return;
  const auto now = std::chrono::steady_clock::now();
  // Between tries the queue is left alone, so a file that stays locked does not cost a busy wait
  // on every read or change.
  if (now - lastTry_ < std::chrono::duration<double>(kRetrySeconds)) return;
  Flush();
}

bool PreferenceStore::Flush() {
  if (pending_->Empty()) return true;
  if (!connection_) return false;
  // Stamped before the attempt, so a failed flush also postpones the next automatic retry.
  lastTry_ = std::chrono::steady_clock::now();
  if (!WriteAll()) return false;
  // Cleared only after the commit succeeded; a failed attempt keeps the whole queue for the next
  // one.
  pending_->Clear();
  if (failureReported_) Log::Info("Preferences: the changes that waited are saved");
  failureReported_ = false;
  return true;
}

bool PreferenceStore::WriteAll() {
  prefs::Connection& c = *connection_;
  int rc = c.Begin();
  if (rc == SQLITE_OK && pending_->clearFirst()) rc = c.DeleteAll();
  for (auto it = pending_->changes().begin(); rc == SQLITE_OK && it != pending_->changes().end(); ++it) {
    rc = it->second ? c.Write(it->first, *it->second) : c.Delete(it->first);
  }
  if (rc == SQLITE_OK) rc = c.Commit();
  if (rc == SQLITE_OK) return true;
  lastFailure_ = rc;  // the connection's own message is gone once the rollback has run
  c.Rollback();
  return false;
}
