#pragma once
// The process-wide preference store the game talks to. The app opens it once at start-up
// (Prefs::Open with the file in the data folder, or OpenInMemory for tests and --reset
// runs that must not touch the disk). A call before that opens an in-memory store, with one
// warning, so nothing crashes and the mistake shows in the log. Main thread only.
#include <filesystem>
#include <string_view>

#include "platform/prefs/PreferenceStore.h"

class Prefs {
 public:
  static void Open(const std::filesystem::path& file);
  static void OpenInMemory();
  static void Close();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static PreferenceStore::Stored Lookup(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // The store in use; opens the in-memory fallback when none is open.
  static PreferenceStore& Store();
};
