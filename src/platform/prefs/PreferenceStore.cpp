#include "platform/prefs/PreferenceStore.h"

#include <algorithm>
#include <limits>
#include <string>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/prefs/Connection.h"
#include "platform/prefs/MoveAside.h"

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

bool EnsureFolder(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  if (folder.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) Log::Error("Preferences: cannot create the folder " + Quoted(folder) + ": " + ec.message());
  return !ec;
}

// Opens the file; a file that is at fault is moved aside once and a fresh store made instead.
std::unique_ptr<Connection> OpenFile(const std::filesystem::path& file) {
  OpenError error;
  if (auto connection = Connection::Open(file.string(), error)) return connection;
  std::error_code ec;
  if (!error.FileIsAtFault() || !std::filesystem::is_regular_file(file, ec)) {
    Log::Error("Preferences: cannot open " + Quoted(file) + ": " + error.message);
    return nullptr;
  }
  const auto movedTo = MoveAside(file);
  if (!movedTo) {
    Log::Error("Preferences: " + Quoted(file) + " is unreadable (" + error.message + ") and cannot be moved aside");
    return nullptr;
  }
  Log::Warning("Preferences: " + Quoted(file) + " is not a readable preference database (" + error.message +
               "); moved it to " + Quoted(*movedTo) + " and started a fresh store");
  auto fresh = Connection::Open(file.string(), error);
  if (!fresh) Log::Error("Preferences: cannot create a fresh store at " + Quoted(file) + ": " + error.message);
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

PreferenceStore::PreferenceStore(const std::filesystem::path& path) {
  if (path.native() != kInMemory) {
    std::error_code ec;
    // Absolute, so a relative name can never be read by SQLite as a "file:" URI.
    const std::filesystem::path file = std::filesystem::absolute(path, ec);
    if (!ec && prefs::EnsureFolder(file)) connection_ = prefs::OpenFile(file);
    persistent_ = connection_ != nullptr;
    if (!connection_) Log::Error("Preferences: keeping preferences in memory for this run; nothing will be saved");
  }
  if (!connection_) connection_ = prefs::OpenMemory();
}

PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
  return std::make_unique<PreferenceStore>(std::filesystem::path(kInMemory));
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
  if (!connection_ || !prefs::UsableKey(key)) return defaultValue;
  const auto stored = connection_->Read(key);
  return stored ? prefs::ClampToInt(*stored) : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  if (connection_ && prefs::UsableKey(key)) connection_->Write(key, value);
}

bool PreferenceStore::HasKey(std::string_view key) {
  return connection_ && prefs::UsableKey(key) && connection_->Read(key).has_value();
}

void PreferenceStore::DeleteKey(std::string_view key) {
  if (connection_ && prefs::UsableKey(key)) connection_->Delete(key);
}

void PreferenceStore::DeleteAll() {
  if (connection_) connection_->DeleteAll();
}
