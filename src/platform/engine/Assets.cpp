/*
 * Settles which folder the game's assets are read from and reads text files whole. One path, kept
 * in a function-local static, is the shared state: Choose checks a folder and stores it through
 * SetRoot, and Path joins relative names to it. Without a choice, the first use of that path
 * searches beside the program. ReadText takes the path it is given and doesn't consult the root.
 */
#include "platform/engine/Assets.h"

#include <SDL.h>

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/engine/RegularFile.h"

namespace {

// Beside bin/: the build tree keeps its copy in assets/, an install puts it in share/glassful/.
constexpr const char* kPlacesBesideBin[] = {"../assets", "../share/glassful"};

// Empty when SDL can't tell. The string from SDL belongs to the caller, so it is copied into the
// path before being freed.
std::filesystem::path ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path folder(base);
  SDL_free(base);
  return folder;
}

// Resolves ".." in the text alone, without touching the disk: /opt/game/bin/ with ../assets gives
// /opt/game/assets.
std::filesystem::path Candidate(const std::filesystem::path& programFolder, const char* place) {
  return (programFolder / place).lexically_normal();
}

// Expects a folder that HoldsAssets has already refused, so the last answer is reached by
// elimination.
std::string WhyNotAssets(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::exists(folder, ec)) return " does not exist";
  if (!std::filesystem::is_directory(folder, ec)) return " is not a folder";
  return " holds no game assets (it has no scenes/ folder)";
}

std::filesystem::path& RootRef() {
  static std::filesystem::path root = Assets::BesideProgram();
  return root;
}

}  // namespace

namespace Assets {

const std::filesystem::path& Root() { return RootRef(); }
void SetRoot(std::filesystem::path root) { RootRef() = std::move(root); }
std::filesystem::path Path(const std::string& relative) { return RootRef() / relative; }

// The error_code overload keeps a failed lookup from throwing; it counts as no assets.
bool HoldsAssets(const std::filesystem::path& folder) {
  std::error_code ec;
  return !folder.empty() && std::filesystem::is_directory(folder / "scenes", ec);
}

std::filesystem::path BesideProgram() {
  const std::filesystem::path programFolder = ProgramFolder();
  if (programFolder.empty()) return {};
  for (const char* place : kPlacesBesideBin) {
    std::filesystem::path folder = Candidate(programFolder, place);
    if (HoldsAssets(folder)) return folder;
  }
  return {};
}

// On failure the root stays as it was. A given folder that is refused doesn't fall back to the one
// beside the program.
bool Choose(const std::filesystem::path& chosen, std::string& error) {
  if (!chosen.empty()) {
    if (!HoldsAssets(chosen)) {
      error = "--assets: " + chosen.string() + WhyNotAssets(chosen);
      return false;
    }
    SetRoot(chosen);
    return true;
  }
  std::filesystem::path found = BesideProgram();
  if (found.empty()) {
    const std::filesystem::path programFolder = ProgramFolder();
    error = "The game's assets were not found beside the program: looked in";
    for (const char* place : kPlacesBesideBin) error += " " + Candidate(programFolder, place).string();
    error += "; name the folder with --assets DIR";
    return false;
  }
  SetRoot(std::move(found));
  return true;
}

std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* why, std::size_t limit) {
  auto fail = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  std::string reason;
  const int fd = RegularFile::OpenForReading(path, &reason);
  if (fd < 0) return fail(reason);
  // Read in pieces up to the limit, never trusting a size asked for beforehand.
  std::string text;
  char chunk[65536];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    // A signal interrupted the read before any data came, so it is tried again.
    if (got < 0 && errno == EINTR) continue;
    // Zero is the end of the file, so an empty file gives an empty string, not nothing.
    if (got <= 0) {
      close(fd);
      if (got < 0) return fail("reading it failed");
      return text;
    }
    // Checked before appending, so the text never outgrows the limit. With a limit of 10, 10 bytes
    // pass and 11 fail.
    if (text.size() + static_cast<std::size_t>(got) > limit) {
      close(fd);
      return fail("it is too large");
    }
    text.append(chunk, static_cast<std::size_t>(got));
  }
}

}  // namespace Assets
