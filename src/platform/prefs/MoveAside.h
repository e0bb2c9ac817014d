#pragma once
// Moving a damaged preference file out of the way, so a fresh one can take its place and the
// old bytes stay on disk for whoever wants to look at them. Internal to the preference store.
#include <filesystem>
#include <optional>

namespace prefs {

// Which journal companions belong to the damaged file: those that were there before the store
// looked at it. Empty ones that only the store's own look made are deleted instead.
struct Companions {
  bool wal = true;
  bool shm = true;
  static Companions Of(const std::filesystem::path& file);
};

// Renames `file` to "<name>.corrupt-<YYYYMMDD-HHMMSS>" (with "-2", "-3", ... when that name is
// taken) and takes its "-wal" and "-shm" companions along, so a stale journal is never
// replayed into the new database. Returns the new path, or nullopt when the rename failed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, Companions companions = {});

}  // namespace prefs
