#pragma once
// Rasters of SVG pictures kept on disk between runs, so that a start does not spend its first
// frame rasterising the same full-screen pictures again. An entry is the raster of one SVG text
// at one pixel size: its file name and header carry a hash of the text, the text's length, the
// size and the format version, and a checksum of the pixels. An entry that is missing, from
// another version, cut short or damaged is not used (the caller rasterises and stores it anew).
// Entries are written to a temporary file and renamed into place, so another run never reads a
// half-written one. When the folder holds more than its budget, the oldest entries go.
//
// The cache is off until a folder is given (the game gives $XDG_CACHE_HOME/glassful/rasters).
// Behind it a second folder may hold rasters that came with the game (made when it was built,
// for the screens a first start shows): it is only read, after the user's folder, with the same
// keys, so an entry made from other SVG text or at another size is simply not found there.
// Failures to read or write only cost time: they are logged at debug level and never reported
// to the caller. Main thread only.
#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/render/RenderTypes.h"

namespace render {

namespace RasterCache {

// Bumped whenever the file layout or the rasteriser's output changes, so old entries go unused.
inline constexpr std::uint32_t kFormatVersion = 1;
// The bundled rasters' folder inside the game's assets.
inline constexpr const char* kBundledFolderName = "rasters";
// What the folder may hold before the oldest entries are removed.
inline constexpr std::uintmax_t kDefaultBudgetBytes = 96u << 20;

// Where entries live; an empty path turns the cache off. The folder is made when first written.
void SetFolder(std::filesystem::path folder, std::uintmax_t budgetBytes = kDefaultBudgetBytes);
const std::filesystem::path& Folder();
bool Enabled();
// The folder of rasters that came with the game, read only; an empty path reads none.
void SetBundledFolder(std::filesystem::path folder);
const std::filesystem::path& BundledFolder();

// The stored raster of `svg` asked for at `size` as a new RGBA32 surface (the caller frees it),
// from the user's folder or else the bundled one, or null when neither holds a sound entry.
SDL_Surface* Find(std::string_view svg, PixelSize size);
// Stores `surface` (any format; the rasteriser may have rounded its size) as the raster of
// `svg` asked for at `size`, in the user's folder.
void Store(std::string_view svg, PixelSize size, SDL_Surface* surface);

// The file an entry of `svg` at `size` lives in (inside Folder(), or inside `folder`).
std::filesystem::path EntryPath(std::string_view svg, PixelSize size);
std::filesystem::path EntryPath(const std::filesystem::path& folder, std::string_view svg, PixelSize size);

}  // namespace RasterCache

}  // namespace render
