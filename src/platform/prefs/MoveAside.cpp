/*
 * Renames a database file to a free timestamped name and then deals with its "-wal" and "-shm"
 * files, each of which is either renamed to match or deleted. The main file goes first: if that
 * rename fails, the companions are not touched and stay paired with it.
 */
#include "platform/prefs/MoveAside.h"

#include <ctime>
#include <string>
#include <system_error>

namespace prefs {
namespace {

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// For "prefs.sqlite" the first try looks like "prefs.sqlite.corrupt-20250102-030405", then the
// same with "-2". A name whose "-wal" alone exists counts as taken, since renaming a companion
// onto it would replace that journal.
std::filesystem::path FreeName(const std::filesystem::path& file) {
  const std::string base = file.string() + ".corrupt-" + Timestamp();
  std::filesystem::path candidate = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(candidate, ec) || std::filesystem::exists(candidate.string() + "-wal", ec);
       ++n) {
    candidate = base + "-" + std::to_string(n);
  }
  return candidate;
}

// The journal companions: moved along when they can be, dropped when they cannot.
void MoveCompanion(const std::filesystem::path& file, const std::filesystem::path& target, const char* suffix,
                   bool belongs) {
  const std::filesystem::path companion = file.string() + suffix;
  std::error_code ec;
  if (!std::filesystem::exists(companion, ec)) return;
  if (!belongs) {
    std::filesystem::remove(companion, ec);
    return;
  }
  std::filesystem::rename(companion, target.string() + suffix, ec);
  if (ec) std::filesystem::remove(companion, ec);
}

}  // namespace

Companions Companions::Of(const std::filesystem::path& file) {
  std::error_code ec;
  return {std::filesystem::exists(file.string() + "-wal", ec), std::filesystem::exists(file.string() + "-shm", ec)};
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, Companions companions) {
  const std::filesystem::path target = FreeName(file);
  std::error_code ec;
  std::filesystem::rename(file, target, ec);
  if (ec) return std::nullopt;
  MoveCompanion(file, target, "-wal", companions.wal);
  MoveCompanion(file, target, "-shm", companions.shm);
  return target;
}

}  // namespace prefs
