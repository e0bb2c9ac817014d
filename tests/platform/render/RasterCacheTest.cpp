/*
 * Stores rasterised SVG pictures in a cache folder and finds them again by the SVG text and the
 * asked size. The folder settings are shared by the whole process, so the fixtures point them into
 * a temporary folder and reset them afterwards. Store() writes an entry, Find() returns a new
 * surface that the test frees, or null, and EntryPath() names the entry's file, so that tests can
 * damage, move or compare it. Later tests go through the picture reader, which uses the cache by
 * itself, and through a second, bundled folder that is only read.
 */
#include "platform/render/RasterCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <chrono>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/render/ImageFile.h"
#include "platform/render/SvgRaster.h"

namespace {

using namespace render_test;
using render::PixelSize;
namespace RasterCache = render::RasterCache;

// Serves mostly as a key: many tests store a gradient under this text, so what they find must come
// from the entry and not from rasterising the SVG.
constexpr const char* kRedSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4" viewBox="0 0 8 4">)"
    R"(<rect x="0" y="0" width="8" height="4" fill="#ff0000"/></svg>)";

// A surface of `size` whose texels all differ, so a lost or moved byte shows.
SDL_Surface* Gradient(PixelSize size) {
  // The caller owns the surface and frees it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < size.height; ++y) {
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < size.width; ++x) {
      // Alpha runs from 200 to 249 and never reaches 255, so an entry that dropped it or made it
      // opaque would be noticed.
      const std::uint8_t texel[4] = {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 13),
                                     static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(200 + x % 50)};
      std::memcpy(row + x * 4, texel, 4);
    }
  }
  return surface;
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
  // A null surface is never the same, so a Find() that missed fails the expectation instead of
  // crashing the test.
  if (!a || !b || a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y) {
    // Compares the texels row by row and leaves out the padding up to the pitch, which the two
    // surfaces need not share. Formats are not compared, only bytes, at four a texel.
    if (std::memcmp(static_cast<std::uint8_t*>(a->pixels) + y * a->pitch,
                    static_cast<std::uint8_t*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0) {
      return false;
    }
  }
  return true;
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class RenderRasterCache : public ::testing::Test {
 protected:
  // The folder is only named here, not made: the first Store() has to create it.
  void SetUp() override { RasterCache::SetFolder(dir.path() / "rasters"); }
  // An empty path switches the cache off, so that no later test in the process uses a folder that
  // is about to vanish.
  void TearDown() override { RasterCache::SetFolder({}); }

  std::vector<std::filesystem::path> Files() const {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code, a folder that does not exist yet gives an empty list instead of an
    // exception.
    for (const auto& item : std::filesystem::directory_iterator(dir.path() / "rasters", ec)) files.push_back(item.path());
    return files;
  }

  TempDir dir;
};

TEST_F(RenderRasterCache, StoredRasterComesBackTexelForTexel) {
  SDL_Surface* picture = Gradient({37, 11});
  RasterCache::Store(kRedSvg, {37, 11}, picture);
  SDL_Surface* found = RasterCache::Find(kRedSvg, {37, 11});
  EXPECT_TRUE(SamePixels(picture, found));
  ASSERT_EQ(Files().size(), 1u) << "one entry, no temporary file left behind";
  EXPECT_EQ(Files()[0], RasterCache::EntryPath(kRedSvg, {37, 11}));
  SDL_FreeSurface(found);
  SDL_FreeSurface(picture);
}

// The rasteriser may round the size it was asked for: the entry is found by the asked size
// and gives back the raster as it was. A raster far from the asked size is no raster of it.
TEST_F(RenderRasterCache, RasterOfAnotherSizeThanAskedIsKeptAsItWas) {
  SDL_Surface* picture = Gradient({9, 5});
  RasterCache::Store(kRedSvg, {8, 5}, picture);
  SDL_Surface* found = RasterCache::Find(kRedSvg, {8, 5});
  EXPECT_TRUE(SamePixels(picture, found));
  SDL_FreeSurface(found);

  // A raster of 9 x 5 for an asked 80 x 50 is refused when stored, not only when looked up: the
  // folder still holds just the entry from above.
  RasterCache::Store(kRedSvg, {80, 50}, picture);
  EXPECT_EQ(RasterCache::Find(kRedSvg, {80, 50}), nullptr);
  EXPECT_EQ(Files().size(), 1u);
  SDL_FreeSurface(picture);
}

TEST_F(RenderRasterCache, SurfaceOfAnotherFormatIsStoredAsRgba) {
  SDL_Surface* picture = Gradient({6, 3});
  // The same picture with red and blue swapped in memory. Storing these bytes as they are would
  // bring the colours back exchanged.
  SDL_Surface* bgra = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_BGRA32, 0);
  RasterCache::Store(kRedSvg, {6, 3}, bgra);
  SDL_Surface* found = RasterCache::Find(kRedSvg, {6, 3});
  ASSERT_NE(found, nullptr);
  // Checked separately, because SamePixels looks at bytes and not at the format they are in.
  EXPECT_EQ(found->format->format, SDL_PIXELFORMAT_RGBA32);
  EXPECT_TRUE(SamePixels(picture, found));
  SDL_FreeSurface(found);
  SDL_FreeSurface(bgra);
  SDL_FreeSurface(picture);
}

struct MissCase {
  const char* name;
  const char* svg;
  PixelSize size;
};

// Takes the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class RenderRasterCacheMiss : public RenderRasterCache, public ::testing::WithParamInterface<MissCase> {};

TEST_P(RenderRasterCacheMiss, OtherTextOrSizeFindsNothing) {
  SDL_Surface* picture = Gradient({8, 4});
  RasterCache::Store(kRedSvg, {8, 4}, picture);
  SDL_FreeSurface(picture);
  // The entry stored above is the only one, so anything found here would be a raster of the wrong
  // text or size.
  EXPECT_EQ(RasterCache::Find(GetParam().svg, GetParam().size), nullptr);
}

// The changed text is as long as the stored one, so comparing lengths would not tell them apart.
// The sizes differ by one in a single direction, which must miss even though a raster itself may
// be slightly off the asked size.
INSTANTIATE_TEST_SUITE_P(
    Keys, RenderRasterCacheMiss,
    ::testing::Values(MissCase{"OneCharacterChanged",
                               R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4" viewBox="0 0 8 4">)"
                               R"(<rect x="0" y="0" width="8" height="4" fill="#ff0001"/></svg>)",
                               {8, 4}},
                      MissCase{"Wider", kRedSvg, {9, 4}}, MissCase{"Taller", kRedSvg, {8, 5}},
                      MissCase{"NoSize", kRedSvg, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderRasterCache, OffWithoutAFolder) {
  RasterCache::SetFolder({});
  SDL_Surface* picture = Gradient({8, 4});
  RasterCache::Store(kRedSvg, {8, 4}, picture);
  EXPECT_EQ(RasterCache::Find(kRedSvg, {8, 4}), nullptr);
  // Turning the cache on again shows that the Store() made while it was off left nothing behind,
  // in the folder or in memory.
  RasterCache::SetFolder(dir.path() / "rasters");
  EXPECT_EQ(RasterCache::Find(kRedSvg, {8, 4}), nullptr);
  EXPECT_TRUE(Files().empty());
  SDL_FreeSurface(picture);
}

// Damage done to a good entry's bytes: the entry is not used, and storing again mends it.
struct DamageCase {
  const char* name;
  // Changes the entry's bytes in place; the test then writes them back to the same file.
  std::function<void(std::string&)> damage;
};

class RenderRasterCacheDamage : public RenderRasterCache, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(RenderRasterCacheDamage, DamagedEntryIsIgnoredAndRebuilt) {
  const PixelSize size{16, 8};
  SDL_Surface* picture = Gradient(size);
  RasterCache::Store(kRedSvg, size, picture);
  const auto path = RasterCache::EntryPath(kRedSvg, size);
  std::string bytes = ReadFile(path);
  // More than the 16 x 8 x 4 = 512 bytes of pixels. This also stops the test if the entry is
  // missing, since the cases index into the bytes.
  ASSERT_GT(bytes.size(), 16u * 8 * 4);
  GetParam().damage(bytes);
  WriteFile(path, bytes);
  EXPECT_EQ(RasterCache::Find(kRedSvg, size), nullptr);

  // A file already stands at this path, so Store() must replace it and not take its presence for a
  // good entry.
  RasterCache::Store(kRedSvg, size, picture);
  SDL_Surface* found = RasterCache::Find(kRedSvg, size);
  EXPECT_TRUE(SamePixels(picture, found));
  SDL_FreeSurface(found);
  SDL_FreeSurface(picture);
}

// The cases cover wrong lengths, altered pixels and altered header fields. A single changed bit in
// the very last byte must be noticed too, so a check cannot stop short of the end. The fixed
// offsets follow the layout of the header and have to move with it.
INSTANTIATE_TEST_SUITE_P(
    Damage, RenderRasterCacheDamage,
    ::testing::Values(DamageCase{"Empty", [](std::string& b) { b.clear(); }},
                      DamageCase{"HeaderOnlyHalf", [](std::string& b) { b.resize(12); }},
                      DamageCase{"CutShort", [](std::string& b) { b.pop_back(); }},
                      DamageCase{"TrailingBytes", [](std::string& b) { b += "x"; }},
                      DamageCase{"PixelFlipped", [](std::string& b) { b[b.size() / 2] ^= 0x10; }},
                      DamageCase{"LastPixelFlipped", [](std::string& b) { b.back() ^= 0x01; }},
                      DamageCase{"WrongMagic", [](std::string& b) { b[0] = 'X'; }},
                      DamageCase{"OtherVersion", [](std::string& b) { b[4] ^= 0x40; }},
                      DamageCase{"HugeSize", [](std::string& b) { b[18] = '\x7f'; }},
                      DamageCase{"RasterLargerThanTheFile", [](std::string& b) { b[16] += 1; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Two texts whose entries land on the same file (as a hash collision would) are told apart
// by what the header says of the text.
TEST_F(RenderRasterCache, EntryOfAnotherTextAtTheSamePathIsNotUsed) {
  // The appended XML comment changes the key but not the picture that the SVG shows.
  const std::string other = std::string(kRedSvg) + "<!-- another picture -->";
  SDL_Surface* picture = Gradient({8, 4});
  RasterCache::Store(other, {8, 4}, picture);
  // Puts the other text's intact entry where kRedSvg's would be. Nothing in the file is damaged,
  // so only what it records of its own text can give it away.
  std::filesystem::rename(RasterCache::EntryPath(other, {8, 4}), RasterCache::EntryPath(kRedSvg, {8, 4}));
  EXPECT_EQ(RasterCache::Find(kRedSvg, {8, 4}), nullptr);
  SDL_FreeSurface(picture);
}

TEST_F(RenderRasterCache, FolderThatCannotBeMadeOnlyCostsTime) {
  // A plain file stands where a parent folder is needed, so creating the cache folder has to fail.
  // Store() and Find() must put up with that without throwing.
  WriteFile(dir.path() / "file", "not a folder");
  RasterCache::SetFolder(dir.path() / "file" / "rasters");
  SDL_Surface* picture = Gradient({8, 4});
  RasterCache::Store(kRedSvg, {8, 4}, picture);
  EXPECT_EQ(RasterCache::Find(kRedSvg, {8, 4}), nullptr);
  EXPECT_EQ(ReadFile(dir.path() / "file"), "not a folder");
  SDL_FreeSurface(picture);
}

TEST_F(RenderRasterCache, OldestEntriesGoWhenTheFolderOutgrowsItsBudget) {
  const PixelSize size{32, 32};  // 4 KiB of pixels an entry
  // The budget is in bytes. Two entries have 8192 bytes of pixels and fit into 10240 with their
  // headers; three have 12288 and do not.
  RasterCache::SetFolder(dir.path() / "rasters", 10 * 1024);
  SDL_Surface* picture = Gradient(size);
  const std::string texts[] = {std::string(kRedSvg) + "<!--1-->", std::string(kRedSvg) + "<!--2-->",
                               std::string(kRedSvg) + "<!--3-->"};
  // Each entry written an hour after the one before (set by hand, so that no two tie).
  const auto start = std::filesystem::file_time_type::clock::now() - std::chrono::hours(10);
  int hour = 0;
  for (const std::string& text : texts) {
    RasterCache::Store(text, size, picture);
    std::error_code ec;
    // Set after Store(), which gives the file the present time.
    std::filesystem::last_write_time(RasterCache::EntryPath(text, size), start + std::chrono::hours(hour++), ec);
  }
  EXPECT_EQ(RasterCache::Find(texts[0], size), nullptr) << "the oldest went";
  for (const std::string& text : {texts[1], texts[2]}) {
    SDL_Surface* found = RasterCache::Find(text, size);
    EXPECT_TRUE(SamePixels(picture, found));
    SDL_FreeSurface(found);
  }
  EXPECT_EQ(Files().size(), 2u);
  SDL_FreeSurface(picture);
}

// Through the picture reader: the first read stores what it rasterised, the next read uses the
// entry (here replaced by another picture, to see that it is the one used).
TEST_F(RenderRasterCache, PictureReaderUsesAndFillsTheCache) {
  const std::string svgPath = dir.Write("red.svg", kRedSvg);
  // Three times the SVG's own 8 x 4.
  const PixelSize size{24, 12};
  // The reader rasterises the text sized to the drawn size, and that is the entry's key.
  const std::string sized = render::SvgSizedTo(kRedSvg, {8, 4}, size);
  render::ImageFile first = render::ReadImageFileSized(svgPath, size);
  ASSERT_NE(first.surface, nullptr) << first.error;
  // Found by the sized text, not by the text in the file: looking for kRedSvg itself would use
  // another key.
  SDL_Surface* stored = RasterCache::Find(sized, size);
  EXPECT_TRUE(SamePixels(first.surface, stored));

  SDL_Surface* standIn = Gradient(size);
  // Overwrites the reader's entry with a gradient. If the second read returned the red rectangle,
  // it would have rasterised again instead of using the cache.
  RasterCache::Store(sized, size, standIn);
  render::ImageFile second = render::ReadImageFileSized(svgPath, size);
  EXPECT_TRUE(SamePixels(standIn, second.surface));

  // With the cache off the reader has to rasterise, and the result must match the first read: the
  // cache may change the speed but not the picture.
  RasterCache::SetFolder({});
  render::ImageFile uncached = render::ReadImageFileSized(svgPath, size);
  EXPECT_TRUE(SamePixels(first.surface, uncached.surface));
  // The reader's surfaces belong to the caller as well. SDL_FreeSurface ignores null, so a failed
  // expectation above does no harm here.
  for (SDL_Surface* s : {first.surface, stored, standIn, second.surface, uncached.surface}) SDL_FreeSurface(s);
}

// The rasters that came with the game sit behind the user's folder: read when the user's
// folder has no entry (or there is no user folder at all), never written.
class RenderRasterCacheBundled : public RenderRasterCache {
 protected:
  void SetUp() override {
    RenderRasterCache::SetUp();
    // The bundled folder is filled the way the build fills it: by storing into a cache folder.
    RasterCache::SetFolder(bundled());
    RasterCache::Store(kRedSvg, size, shipped);
    // Back to the user's folder before a test starts, so that what it stores does not land among
    // the bundled entries.
    RasterCache::SetFolder(dir.path() / "rasters");
    RasterCache::SetBundledFolder(bundled());
  }
  void TearDown() override {
    // The bundled folder is a setting of the whole process too, and the base class resets only the
    // user's.
    RasterCache::SetBundledFolder({});
    SDL_FreeSurface(shipped);
    RenderRasterCache::TearDown();
  }
  std::filesystem::path bundled() const { return dir.path() / "bundled"; }

  // Must stay above `shipped`, whose initialiser uses it: members are initialised in the order of
  // their declaration.
  const PixelSize size{12, 6};
  SDL_Surface* shipped = Gradient(size);
};

TEST_F(RenderRasterCacheBundled, BundledEntryIsFoundWithOrWithoutAUserFolder) {
  // The empty path stands for having no user folder. That switches off storing, but the bundled
  // entries must still be found.
  for (const std::filesystem::path& user : {dir.path() / "rasters", std::filesystem::path()}) {
    RasterCache::SetFolder(user);
    SDL_Surface* found = RasterCache::Find(kRedSvg, size);
    EXPECT_TRUE(SamePixels(shipped, found)) << "user folder: " << user;
    SDL_FreeSurface(found);
  }
  EXPECT_EQ(RasterCache::Find(kRedSvg, {12, 7}), nullptr) << "another size is not there";
  EXPECT_TRUE(Files().empty()) << "finding a bundled entry copies nothing into the user's folder";
}

TEST_F(RenderRasterCacheBundled, UserEntryComesFirstAndStoringLeavesTheBundledFolderAlone) {
  // This form of EntryPath takes the folder, so it can name the bundled file while the user's
  // folder is the current one.
  const std::string bundledBytes = ReadFile(RasterCache::EntryPath(bundled(), kRedSvg, size));
  // One texel wider than the shipped raster under the same key, so the two cannot be mistaken for
  // each other.
  SDL_Surface* mine = Gradient({13, 6});
  RasterCache::Store(kRedSvg, size, mine);
  SDL_Surface* found = RasterCache::Find(kRedSvg, size);
  EXPECT_TRUE(SamePixels(mine, found));
  EXPECT_EQ(ReadFile(RasterCache::EntryPath(bundled(), kRedSvg, size)), bundledBytes);
  EXPECT_EQ(Files().size(), 1u);
  SDL_FreeSurface(found);
  SDL_FreeSurface(mine);
}

// A bundled entry that does not hold up (damaged, or made from other text at the same file)
// is passed over: the picture reader rasterises it and keeps that in the user's folder.
TEST_F(RenderRasterCacheBundled, DamagedBundledEntryIsRasterisedAnewIntoTheUserFolder) {
  const std::string svgPath = dir.Write("red.svg", kRedSvg);
  // The reader looks entries up by the sized text, so the entry that the fixture shipped under
  // kRedSvg does not serve here and another is bundled below.
  const std::string sized = render::SvgSizedTo(kRedSvg, {8, 4}, size);
  SDL_Surface* standIn = Gradient(size);
  RasterCache::SetFolder(bundled());
  RasterCache::Store(sized, size, standIn);
  RasterCache::SetFolder(dir.path() / "rasters");
  const auto path = RasterCache::EntryPath(bundled(), sized, size);
  std::string bytes = ReadFile(path);
  // One changed bit is enough to make the entry unusable; its length and its place stay right.
  bytes[bytes.size() / 2] ^= 0x10;
  WriteFile(path, bytes);

  render::ImageFile read = render::ReadImageFileSized(svgPath, size);
  ASSERT_NE(read.surface, nullptr) << read.error;
  EXPECT_FALSE(SamePixels(standIn, read.surface));
  EXPECT_EQ(ReadFile(path), bytes) << "the bundled folder is only read";
  SDL_Surface* kept = RasterCache::Find(sized, size);
  EXPECT_TRUE(SamePixels(read.surface, kept));
  // The reader's new raster is the only file in the user's folder, which shows that it was stored
  // there. The bundled folder already had a file for this key, and that must not keep the new one
  // from being written.
  EXPECT_EQ(Files().size(), 1u);
  for (SDL_Surface* s : {standIn, read.surface, kept}) SDL_FreeSurface(s);
}

}  // namespace
