/*
 * Keeps rasterised SVGs on disk, keyed by the SVG text and the size asked for. Store writes a
 * header and raw RGBA rows to a temporary file, renames it into place and then prunes the folder
 * to its budget. Find looks in the writable folder first, then in the bundled one, and returns a
 * surface only after the header, the file length and the pixel checksum all agree. The folders and
 * the budget live in one process-wide state, so they have to be set before entries can be found or
 * stored.
 */
#include "platform/render/RasterCache.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"

namespace render::RasterCache {

namespace {

constexpr char kMagic[4] = {'G', 'F', 'R', 'C'};
constexpr const char* kExtension = ".raster";
// The rasteriser rounds the size it is asked for by a pixel at most; a header whose raster
// strays further from its key is damaged.
constexpr std::uint32_t kSizeSlack = 2;

// Written to disk as raw memory, in the machine's own byte order. The fields fill 48 bytes with no
// padding between them; a change of layout needs a new kFormatVersion, or old files would be read
// with the wrong fields.
struct Header {
  char magic[4];
  std::uint32_t version;
  std::uint32_t askedWidth, askedHeight;  // the key
  std::uint32_t width, height;            // the raster stored
  std::uint64_t textHash;
  std::uint64_t textLength;
  std::uint64_t pixelSum;
};

// Only `folder` is written to and pruned; `bundled` is just read.
struct State {
  std::filesystem::path folder;
  std::filesystem::path bundled;
  std::uintmax_t budget = kDefaultBudgetBytes;
};

State& Current() {
  static State state;
  return state;
}

std::uint64_t HashText(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// A checksum over the pixels eight bytes at a time: it only has to notice damage, and runs at
// memory speed on a full-screen raster.
std::uint64_t SumPixels(const std::uint8_t* bytes, std::size_t size) {
  // Starting from the size makes buffers of different lengths begin with different sums.
  std::uint64_t sum = 0x243f6a8885a308d3ull ^ size;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    // Copied instead of read through a cast pointer, which keeps the access free of alignment and
    // aliasing trouble.
    std::memcpy(&word, bytes + i, 8);
    sum = (sum ^ word) * 0x9e3779b97f4a7c15ull;
    sum ^= sum >> 29;
  }
  // The bytes left after the last full word; pixels are 4 bytes each, so an odd pixel count leaves
  // 4.
  for (; i < size; ++i) sum = (sum ^ bytes[i]) * 0x100000001b3ull;
  return sum;
}

std::size_t PixelBytes(std::uint32_t width, std::uint32_t height) {
  return static_cast<std::size_t>(width) * height * 4;
}

bool Near(std::uint32_t side, std::uint32_t asked) {
  // Adds the slack on both sides instead of subtracting it, because 1 - 2 would wrap around in
  // unsigned arithmetic. For 100 asked, 98 to 102 pass; for 1 asked, 1 to 3 pass and 0 is refused.
  return side > 0 && side + kSizeSlack >= asked && side <= asked + kSizeSlack;
}

bool HeaderFits(const Header& h, std::string_view svg, PixelSize size) {
  const auto askedWidth = static_cast<std::uint32_t>(size.width), askedHeight = static_cast<std::uint32_t>(size.height);
  // The cheap comparisons come first, so the whole text is hashed only for a header that already
  // fits. The length is compared too, as a second guard against two texts sharing a hash.
  return std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.version == kFormatVersion &&
         h.askedWidth == askedWidth && h.askedHeight == askedHeight && Near(h.width, askedWidth) &&
         Near(h.height, askedHeight) && h.textHash == HashText(svg) && h.textLength == svg.size();
}

long FileLength(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long length = std::ftell(file);
  // Rewinds so that the caller's next read starts at the header; -1 stands for any failure.
  return std::fseek(file, 0, SEEK_SET) == 0 ? length : -1;
}

// The entry's pixels in a new surface, or null when the file is not exactly a sound entry.
SDL_Surface* ReadEntry(std::FILE* file, std::string_view svg, PixelSize size) {
  Header header{};
  const long length = FileLength(file);
  if (std::fread(&header, sizeof header, 1, file) != 1 || !HeaderFits(header, svg, size)) return nullptr;
  // Nothing is allocated for pixels the file does not hold.
  const std::size_t bytes = PixelBytes(header.width, header.height);
  // The length must match exactly: a 2 x 2 raster needs 48 + 16 = 64 bytes, so a truncated or
  // overlong file is turned away.
  if (length < 0 || static_cast<std::size_t>(length) != sizeof header + bytes) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(header.width),
                                                        static_cast<int>(header.height), 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  // The pixels are read in one block, which is right only when the surface's rows have no padding.
  // The end-of-file test comes after that block and before the checksum.
  const bool whole = static_cast<std::size_t>(surface->pitch) == header.width * 4u &&
                     std::fread(pixels, 1, bytes, file) == bytes && std::fgetc(file) == EOF &&
                     SumPixels(pixels, bytes) == header.pixelSum;
  if (!whole) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

bool WriteEntry(const std::filesystem::path& path, const Header& header, const std::uint8_t* pixels) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const std::size_t bytes = PixelBytes(header.width, header.height);
  const bool written = std::fwrite(&header, sizeof header, 1, file) == 1 &&
                       std::fwrite(pixels, 1, bytes, file) == bytes;
  // fclose comes first so that it runs even after a failed write; buffered data may reach the disk
  // only here, so its result counts too.
  return std::fclose(file) == 0 && written;
}

// Removes the oldest entries (and leftovers of interrupted writes) until the folder fits its
// budget; `keep`, just written, stays.
void Prune(const std::filesystem::path& keep) {
  struct Entry {
    std::filesystem::path path;
    std::filesystem::file_time_type time;
    std::uintmax_t size;
  };
  std::vector<Entry> entries;
  std::uintmax_t total = 0;
  std::error_code ec;
  // Stepped by hand: the iterator's own increment throws when the folder changes under it.
  for (std::filesystem::directory_iterator it(Current().folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::directory_entry& item = *it;
    std::error_code itemError;
    if (!item.is_regular_file(itemError)) continue;
    const std::uintmax_t size = item.file_size(itemError);
    const auto time = item.last_write_time(itemError);
    if (itemError) continue;
    // The kept file counts towards the total but is never a candidate, so it stays even when it
    // exceeds the budget alone.
    total += size;
    if (item.path() != keep) entries.push_back({item.path(), time, size});
  }
  if (total <= Current().budget) return;
  // Age is the time of writing: Find does not touch it, so a much-used entry can still go first.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
  for (const Entry& entry : entries) {
    if (total <= Current().budget) break;
    std::error_code removeError;
    // Only a real removal lowers the total. With a budget of 100, a kept file of 40 and older ones
    // of 50 and 30, the total of 120 drops to 70 once the oldest, 50, is gone, and the 30 stays.
    if (std::filesystem::remove(entry.path, removeError)) total -= entry.size;
  }
}

}  // namespace

// An empty folder turns storing off. A smaller budget takes effect at the next successful Store,
// not here.
void SetFolder(std::filesystem::path folder, std::uintmax_t budgetBytes) {
  Current().folder = std::move(folder);
  Current().budget = budgetBytes;
}

const std::filesystem::path& Folder() { return Current().folder; }

// Speaks of the writable folder only; Find can still answer from the bundled one when this is
// false.
bool Enabled() { return !Current().folder.empty(); }

void SetBundledFolder(std::filesystem::path folder) { Current().bundled = std::move(folder); }

const std::filesystem::path& BundledFolder() { return Current().bundled; }

std::filesystem::path EntryPath(const std::filesystem::path& folder, std::string_view svg, PixelSize size) {
  char name[96];
  // The name carries the whole key and the format version, so a new version looks for new names
  // and leaves old files to be pruned by age.
  std::snprintf(name, sizeof name, "%016llx-%dx%d-v%u%s", static_cast<unsigned long long>(HashText(svg)), size.width,
                size.height, kFormatVersion, kExtension);
  return folder / name;
}

std::filesystem::path EntryPath(std::string_view svg, PixelSize size) { return EntryPath(Current().folder, svg, size); }

namespace {

SDL_Surface* FindIn(const std::filesystem::path& folder, std::string_view svg, PixelSize size) {
  if (folder.empty()) return nullptr;
  const std::filesystem::path path = EntryPath(folder, svg, size);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return nullptr;
  SDL_Surface* surface = ReadEntry(file, svg, size);
  std::fclose(file);
  // A missing file is an ordinary miss and stays silent. An unsound one is logged and left in
  // place; a later Store for the same key replaces it.
  if (!surface) Log::Debug("Raster cache: " + path.string() + " is not a sound entry; not using it");
  return surface;
}

}  // namespace

SDL_Surface* Find(std::string_view svg, PixelSize size) {
  if (size.width <= 0 || size.height <= 0) return nullptr;
  if (SDL_Surface* surface = FindIn(Current().folder, svg, size)) return surface;
  return FindIn(Current().bundled, svg, size);
}

void Store(std::string_view svg, PixelSize size, SDL_Surface* surface) {
  if (!Enabled() || !surface || size.width <= 0 || size.height <= 0 || surface->w <= 0 || surface->h <= 0) return;
  // `rgba` is either the caller's surface or a converted copy. Each exit below frees only the
  // copy; the caller keeps its own.
  SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return;
  const auto width = static_cast<std::uint32_t>(rgba->w), height = static_cast<std::uint32_t>(rgba->h);
  // The same test as on reading, so no entry is written that Find would refuse for its size.
  if (!Near(width, static_cast<std::uint32_t>(size.width)) || !Near(height, static_cast<std::uint32_t>(size.height))) {
    if (rgba != surface) SDL_FreeSurface(rgba);
    return;
  }
  // SDL packs 32-bit rows without padding; a surface made otherwise is copied row by row.
  std::vector<std::uint8_t> packed;
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  if (static_cast<std::size_t>(rgba->pitch) != width * 4u) {
    packed.resize(PixelBytes(width, height));
    for (std::uint32_t y = 0; y < height; ++y) std::memcpy(&packed[y * width * 4u], pixels + y * rgba->pitch, width * 4u);
    pixels = packed.data();
  }
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.version = kFormatVersion;
  header.askedWidth = static_cast<std::uint32_t>(size.width);
  header.askedHeight = static_cast<std::uint32_t>(size.height);
  header.width = width;
  header.height = height;
  header.textHash = HashText(svg);
  header.textLength = svg.size();
  header.pixelSum = SumPixels(pixels, PixelBytes(width, height));

  const std::filesystem::path path = EntryPath(svg, size);
  // Placed in the same folder so that the rename stays within one file system and readers see
  // either the old entry or the complete new one. The process id keeps two processes from writing
  // to the same temporary file.
  const std::filesystem::path temporary =
      Current().folder / ("." + path.filename().string() + ".part" + std::to_string(getpid()));
  std::error_code ec;
  std::filesystem::create_directories(Current().folder, ec);
  // An error from creating the folder is not checked separately: without a folder this write fails
  // and is handled below.
  bool stored = WriteEntry(temporary, header, pixels);
  if (stored) {
    std::filesystem::rename(temporary, path, ec);
    stored = !ec;
  }
  if (rgba != surface) SDL_FreeSurface(rgba);
  if (!stored) {
    std::filesystem::remove(temporary, ec);
    Log::Debug("Raster cache: could not write " + path.string());
    return;
  }
  // Runs after the rename, so the new entry is counted under its final name and recognised as the
  // one to keep.
  Prune(path);
}

}  // namespace render::RasterCache
