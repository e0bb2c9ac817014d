#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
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
// shows to a reader. Returns how many values it took over.
int CopyReadableValues(const std::filesystem::path& file, Connection& memory) {
  OpenError error;
  auto reader = Connection::OpenReadOnly(file.string(), error);
  int copied = 0;
  if (reader) {
    reader->ForEachValue([&](std::string_view key, std::int64_t value) { copied += memory.Write(key, value) == SQLITE_OK; });
  }
  return copied;
}

bool EnsureFolder(const std::filesystem::path& file, std::string& why) {
  const std::filesystem::path folder = file.parent_path();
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
std::unique_ptr<Connection> OpenFile(const std::filesystem::path& file, std::string& why) {
  if (why = NotAFile(file); !why.empty()) return nullptr;
  OpenError error;
  const Companions companions = Companions::Of(file);
  if (auto connection = Connection::Open(file.string(), error)) return connection;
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

bool UsableKey(std::string_view key) {
  // SQLite leaves text with an embedded NUL undefined, so such a key is refused outright.
  if (key.find('\0') == std::string_view::npos) return true;
  Log::Warning("Preferences: a key with a NUL character is ignored");
  return false;
}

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
    if (!ec && prefs::EnsureFolder(file, why)) connection_ = prefs::OpenFile(file, why);
    persistent_ = connection_ != nullptr;
    if (!connection_) {
      connection_ = prefs::OpenMemory();
      const bool readable = prefs::NotAFile(file).empty();
      const int copied = connection_ && readable ? prefs::CopyReadableValues(file, *connection_) : 0;
      Log::Error("Preferences: cannot use " + prefs::Quoted(file) + " (" + why +
                 "); the file is left as it is and preferences are kept in memory for this run, nothing will be "
                 "saved (" + std::to_string(copied) + " values read from the file)");
    }
  }
  if (!connection_) connection_ = prefs::OpenMemory();
}

PreferenceStore::~PreferenceStore() {
  if (!connection_ || pending_->Empty()) return;
  // The last chance: wait for the file a little longer than during play.
  connection_->SetBusyTimeout(prefs::kOpenBusyMs);
  if (!Flush()) {
    Log::Error("Preferences: " + std::to_string(pending_->Count()) + " changes could not be saved: " +
               connection_->LastError());
  }
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
  return std::make_unique<PreferenceStore>(std::filesystem::path(kInMemory));
}

bool PreferenceStore::HasUnsavedChanges() const { return !pending_->Empty(); }

std::optional<std::int64_t> PreferenceStore::Read(std::string_view key) {
  RetryWhenDue();
  if (auto waiting = pending_->Lookup(key)) return *waiting;
  int rc = SQLITE_OK;
  auto stored = connection_->Read(key, rc);
  if (rc != SQLITE_OK) Log::Error("Preferences: reading \"" + std::string(key) + "\" failed: " + connection_->LastError());
  return stored;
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
  RetryWhenDue();
  if (pending_->Empty()) {
    const int rc = connection_->DeleteAll();
    if (rc == SQLITE_OK) return;
    ReportFailure(rc);
  }
  pending_->DeleteAll();
}

void PreferenceStore::Change(std::string_view key, std::optional<std::int64_t> value) {
  // Unchanged values are not written: a busy file costs nothing then, and the game writes
  // its switches at every start.
  if (Read(key) == value) return;
  if (pending_->Empty()) {
    const int rc = value ? connection_->Write(key, *value) : connection_->Delete(key);
    if (rc == SQLITE_OK) return;
    ReportFailure(rc);
  }
  value ? pending_->Set(key, *value) : pending_->Delete(key);
}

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
  if (now - lastTry_ < std::chrono::duration<double>(kRetrySeconds)) return;
  Flush();
}

bool PreferenceStore::Flush() {
  if (pending_->Empty()) return true;
  if (!connection_) return false;
  lastTry_ = std::chrono::steady_clock::now();
  if (!WriteAll()) return false;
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
  c.Rollback();
  return false;
}
