#pragma once
// Where the game keeps what it saves (the preference store, the analytics log).
#include <filesystem>
#include <string_view>

// The preference store's file name inside the data folder.
inline constexpr std::string_view kPreferenceFileName = "prefs.sqlite";

// $XDG_DATA_HOME/glassful when that is set to an absolute path (relative ones are ignored,
// as the XDG rules ask), else $HOME/.local/share/glassful. The folder is not created here.
std::filesystem::path DefaultDataDir();

// $XDG_CACHE_HOME/glassful when that is set to an absolute path, else $HOME/.cache/glassful:
// what the game can rebuild (pictures rasterised in earlier runs). Not created here.
std::filesystem::path DefaultCacheDir();
