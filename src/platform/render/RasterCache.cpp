#include "platform/render/RasterCache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/RegularFile.h"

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

struct State {
  std::filesystem::path folder;
  std::filesystem::path bundled;
  std::uintmax_t budget = kDefaultBudgetBytes;
  bool refused = false;  // the folder is a link or someone else's: nothing is written this run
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

// Writes the entry to a new file `name` inside the folder `dir`. The file is made here and
// now (O_EXCL, O_NOFOLLOW): a link or a file planted under the name is never written through.
bool WriteEntry(int dir, const std::string& name, const Header& header, const std::uint8_t* pixels) {
  const int flags = O_CREAT | O_EXCL | O_NOFOLLOW | O_TRUNC;
  int fd = RegularFile::OpenForWriting(name, flags, 0600, nullptr, dir);
  // A leftover of an interrupted run with the same process id, or something planted: the
  // name itself is removed (a link goes, not what it points at) and the file made anew.
  if (fd < 0 && errno == EEXIST && unlinkat(dir, name.c_str(), 0) == 0) {
    fd = RegularFile::OpenForWriting(name, flags, 0600, nullptr, dir);
  }
  if (fd < 0) return false;
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    close(fd);
    return false;
  }
  const std::size_t bytes = PixelBytes(header.width, header.height);
  const bool written = std::fwrite(&header, sizeof header, 1, file) == 1 &&
                       std::fwrite(pixels, 1, bytes, file) == bytes;
  return std::fclose(file) == 0 && written;
}

bool AllOf(std::string_view text, int (*test)(int)) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [test](unsigned char c) { return test(c) != 0; });
}
int IsHexDigit(int c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
int IsDigit(int c) { return c >= '0' && c <= '9'; }

// Whether `name` is "HASH-WxH-vN.raster" as EntryPath makes it.
bool IsEntryName(std::string_view name) {
  const std::string_view extension = kExtension;
  if (name.size() <= extension.size() + 17 || name.substr(name.size() - extension.size()) != extension) return false;
  name.remove_suffix(extension.size());
  if (!AllOf(name.substr(0, 16), IsHexDigit) || name[16] != '-') return false;
  name.remove_prefix(17);
  const std::size_t cross = name.find('x'), version = name.find("-v");
  if (cross == std::string_view::npos || version == std::string_view::npos || version < cross) return false;
  return AllOf(name.substr(0, cross), IsDigit) && AllOf(name.substr(cross + 1, version - cross - 1), IsDigit) &&
         AllOf(name.substr(version + 2), IsDigit);
}

// An entry's name, or a temporary one of an interrupted write (".ENTRY.partPID").
bool IsOwnName(std::string_view name) {
  if (IsEntryName(name)) return true;
  const std::size_t part = name.rfind(".part");
  return name.size() > 1 && name[0] == '.' && part != std::string_view::npos && part > 1 &&
         AllOf(name.substr(part + 5), IsDigit) && IsEntryName(name.substr(1, part - 1));
}

// Removes the oldest of the cache's own files until they fit the budget; `keep`, just
// written, stays. Only plain files named as entries count and go: whatever else the folder
// holds belongs to someone else.
void Prune(int dir, const std::string& keep) {
  struct Entry {
    std::string name;
    struct timespec time;
    std::uintmax_t size;
  };
  const int listing = dup(dir);
  DIR* folder = listing >= 0 ? fdopendir(listing) : nullptr;
  if (!folder) {
    if (listing >= 0) close(listing);
    return;
  }
  std::vector<Entry> entries;
  std::uintmax_t total = 0;
  while (const dirent* item = readdir(folder)) {
    const std::string_view name = item->d_name;
    struct stat st {};
    if (!IsOwnName(name) || fstatat(dir, item->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    total += static_cast<std::uintmax_t>(st.st_size);
    if (name != keep) entries.push_back({std::string(name), st.st_mtim, static_cast<std::uintmax_t>(st.st_size)});
  }
  closedir(folder);
  if (total <= Current().budget) return;
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.time.tv_sec != b.time.tv_sec ? a.time.tv_sec < b.time.tv_sec : a.time.tv_nsec < b.time.tv_nsec;
  });
  for (const Entry& entry : entries) {
    if (total <= Current().budget) break;
    if (unlinkat(dir, entry.name.c_str(), 0) == 0) total -= entry.size;
  }
}

// The user's folder, opened for writing entries: made when missing, and refused (for the rest
// of the run, said once) when it is a link or belongs to another user, so the game never writes
// into or prunes a folder that is not its own. -1 when it cannot be used.
int OpenOwnFolder() {
  State& state = Current();
  if (state.refused) return -1;
  std::error_code ec;
  std::filesystem::create_directories(state.folder, ec);
  const int dir = open(state.folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  std::string why;
  struct stat st {};
  if (dir < 0 && lstat(state.folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    why = "it is a link";
  } else if (dir >= 0 && (fstat(dir, &st) != 0 || st.st_uid != geteuid())) {
    why = "it belongs to another user";
  }
  if (why.empty()) return dir;
  if (dir >= 0) close(dir);
  state.refused = true;
  Log::Warning("Raster cache: " + state.folder.string() + " is not used (" + why +
               "); pictures are rasterised afresh this run");
  return -1;
}

}  // namespace

void SetFolder(std::filesystem::path folder, std::uintmax_t budgetBytes) {
  Current().folder = std::move(folder);
  Current().budget = budgetBytes;
  Current().refused = false;
}

const std::filesystem::path& Folder() { return Current().folder; }

bool Enabled() { return !Current().folder.empty() && !Current().refused; }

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
  const int fd = RegularFile::OpenForReading(path);
  std::FILE* file = fd >= 0 ? fdopen(fd, "rb") : nullptr;
  if (!file) {
    if (fd >= 0) close(fd);
    return nullptr;
  }
  SDL_Surface* surface = ReadEntry(file, svg, size);
  std::fclose(file);
  if (!surface) Log::Debug("Raster cache: " + path.string() + " is not a sound entry; not using it");
  return surface;
}

}  // namespace

SDL_Surface* Find(std::string_view svg, PixelSize size) {
  if (size.width <= 0 || size.height <= 0) return nullptr;
  if (SDL_Surface* surface = FindIn(Current().refused ? std::filesystem::path() : Current().folder, svg, size)) {
    return surface;
  }
  return FindIn(Current().bundled, svg, size);
}

void Store(std::string_view svg, PixelSize size, SDL_Surface* surface) {
  if (!Enabled() || !surface || size.width <= 0 || size.height <= 0 || surface->w <= 0 || surface->h <= 0) return;
  SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return;
  const auto width = static_cast<std::uint32_t>(rgba->w), height = static_cast<std::uint32_t>(rgba->h);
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

  const std::string name = EntryPath(svg, size).filename().string();
  const std::string temporary = "." + name + ".part" + std::to_string(getpid());
  const int dir = OpenOwnFolder();
  bool stored = dir >= 0 && WriteEntry(dir, temporary, header, pixels);
  // Renaming replaces whatever has the entry's name, a planted link included, never its target.
  if (stored) stored = renameat(dir, temporary.c_str(), dir, name.c_str()) == 0;
  if (rgba != surface) SDL_FreeSurface(rgba);
  if (!stored) {
    if (dir >= 0) unlinkat(dir, temporary.c_str(), 0);
    Log::Debug("Raster cache: could not write " + (Current().folder / name).string());
  } else {
    Prune(dir, name);
  }
  if (dir >= 0) close(dir);
}

}  // namespace render::RasterCache
