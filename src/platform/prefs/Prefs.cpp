#include "platform/prefs/Prefs.h"

#include <memory>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace prefs {
namespace {

std::unique_ptr<PreferenceStore>& Current() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

// Changes that waited for a busy file are written at the end of a frame once it is free.
void WatchPendingChanges() {
  static FrameLoop::HookId hook = -1;
  if (hook >= 0) FrameLoop::RemoveHook(hook);
  hook = FrameLoop::AddHook(FramePhase::EndOfFrame, [] {
    if (auto& store = Current()) store->RetryWhenDue();
  });
}

}  // namespace
}  // namespace prefs

void Prefs::Open(const std::filesystem::path& file) {
  auto& current = prefs::Current();
  current.reset();  // the old connection closes before the new one opens, in case it is the same file
  current = std::make_unique<PreferenceStore>(file);
  prefs::WatchPendingChanges();
}

void Prefs::OpenInMemory() { prefs::Current() = PreferenceStore::OpenInMemory(); }

void Prefs::Close() { prefs::Current().reset(); }

PreferenceStore& Prefs::Store() {
  auto& current = prefs::Current();
  if (!current) {
    // The fallback stays open until Close, so this warns once, not on every call.
    Log::Warning("Preferences: used before Prefs::Open; using an in-memory store, nothing will be saved");
    current = PreferenceStore::OpenInMemory();
  }
  return *current;
}

int Prefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
PreferenceStore::Stored Prefs::Lookup(std::string_view key) { return Store().Lookup(key); }
void Prefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Prefs::DeleteAll() { Store().DeleteAll(); }
