#pragma once
// Where the game's assets are read from. They travel with the program: in the build tree the
// `assets/` folder beside `bin/`, once installed `share/glassful/` beside `bin/`. `--assets DIR`
// points anywhere else.
#include <filesystem>
#include <optional>
#include <string>

namespace Assets {
// The folder in use; until a run chooses one, the folder beside the program.
const std::filesystem::path& Root();
void SetRoot(std::filesystem::path root);
std::filesystem::path Path(const std::string& relative);

// The assets beside the running program (build tree first, then the installed layout), or
// empty when neither place holds them.
std::filesystem::path BesideProgram();
// True when `folder` holds the game's assets (it has a scenes/ folder).
bool HoldsAssets(const std::filesystem::path& folder);
// Settles the folder of a run: `chosen` when given, else the one beside the program. False,
// with `error` naming the folder or folders looked at, when no assets are there.
bool Choose(const std::filesystem::path& chosen, std::string& error);

// Files larger than this are not read: no asset or script comes near it, and a device such
// as /dev/zero would otherwise be read for ever.
inline constexpr std::size_t kLargestTextFile = 64u << 20;
// The whole file, or nothing when it can't be read (`why`, if given, says why: no such file,
// a folder, larger than `limit`).
std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* why = nullptr,
                                    std::size_t limit = kLargestTextFile);
}  // namespace Assets
