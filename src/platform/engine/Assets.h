#pragma once
// Where the game's assets are read from: the build's asset tree (authored assets copied in,
// sounds generated) unless told otherwise.
#include <filesystem>
#include <optional>
#include <string>

namespace Assets {
const std::filesystem::path& Root();
void SetRoot(std::filesystem::path root);
std::filesystem::path Path(const std::string& relative);
// The whole file, or nothing when it can't be read.
std::optional<std::string> ReadText(const std::filesystem::path& path);
}  // namespace Assets
