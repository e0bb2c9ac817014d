/*
 * Works out the per-user data and cache folders from environment variables, falling back step by
 * step to a home folder. The helpers use an empty path to mean "no usable answer", which makes the
 * caller try its next source.
 */
#include "platform/prefs/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace prefs {
namespace {

std::filesystem::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path HomeDir() {
  if (auto home = AbsoluteFromEnvironment("HOME"); !home.empty()) return home;
  // No usable HOME (a service, a stripped environment): ask the user database.
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
  // The error_code form returns an empty path on failure instead of throwing, and the default
  // folder then becomes relative, such as ".cache/glassful".
  std::error_code ec;
  return std::filesystem::current_path(ec);
}

}  // namespace
}  // namespace prefs

std::filesystem::path DefaultDataDir() {
  if (auto xdg = prefs::AbsoluteFromEnvironment("XDG_DATA_HOME"); !xdg.empty()) return xdg / "glassful";
  return prefs::HomeDir() / ".local" / "share" / "glassful";
}

std::filesystem::path DefaultCacheDir() {
  if (auto xdg = prefs::AbsoluteFromEnvironment("XDG_CACHE_HOME"); !xdg.empty()) return xdg / "glassful";
  return prefs::HomeDir() / ".cache" / "glassful";
}
