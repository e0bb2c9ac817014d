// The raster cache touches only its own files in its own folder: links planted at the names
// it writes, files of the user beside its entries, a folder that is a link, a named pipe in
// place of an entry.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/RasterCache.h"
#include "support/LogRecorder.h"
#include "support/TempDir.h"

namespace {

using render::PixelSize;
namespace RasterCache = render::RasterCache;
namespace fs = std::filesystem;

constexpr const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"/>)";
const std::string kUsersBytes = "the user's own words";

SDL_Surface* Filled(PixelSize size, std::uint8_t value) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32);
  std::memset(surface->pixels, value, static_cast<std::size_t>(surface->pitch) * size.height);
  return surface;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RasterCacheOwnFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder());
    RasterCache::SetFolder(folder());
  }
  void TearDown() override { RasterCache::SetFolder({}); }

  fs::path folder() const { return dir.path() / "rasters"; }
  // Stores kSvg's raster and tells whether it can be read back.
  bool StoreAndFind(PixelSize size = {8, 4}) {
    SDL_Surface* picture = Filled(size, 0x5a);
    RasterCache::Store(kSvg, size, picture);
    SDL_Surface* found = RasterCache::Find(kSvg, size);
    const bool back = found != nullptr;
    SDL_FreeSurface(found);
    SDL_FreeSurface(picture);
    return back;
  }

  testsupport::TempDir dir;
};

// A link at the temporary name or at the entry's name points at a file of the user: the
// entry is written beside it, and the user's file keeps its bytes.
TEST_F(RasterCacheOwnFiles, APlantedLinkIsNeverWrittenThrough) {
  const std::string entry = RasterCache::EntryPath(kSvg, {8, 4}).filename().string();
  const std::string names[] = {"." + entry + ".part" + std::to_string(getpid()), entry};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const fs::path victim = dir.Write("victim-" + name, kUsersBytes);
    fs::remove(folder() / entry);
    fs::create_symlink(victim, folder() / name);

    EXPECT_TRUE(StoreAndFind());
    EXPECT_EQ(ReadFile(victim), kUsersBytes);
    EXPECT_FALSE(fs::is_symlink(folder() / entry));
    EXPECT_FALSE(fs::exists(folder() / names[0])) << "no temporary file is left";
  }
}

// Files of the user in the cache folder neither count against the budget nor go, however old
// and large; the cache's own oldest entries still go.
TEST_F(RasterCacheOwnFiles, PruningRemovesOnlyFilesNamedAsEntries) {
  const PixelSize size{32, 32};  // 4 KiB of pixels an entry
  RasterCache::SetFolder(folder(), 10 * 1024);
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(100);
  const char* foreign[] = {"notes.txt", "0123456789abcdef-8x4-v1.raster.bak", ".hidden", "0123456789abcdef-8x4.raster",
                           "0123456789ABCDEF-8x4-v1.raster"};
  for (const char* name : foreign) {
    const fs::path file = dir.Write(std::string("rasters/") + name, std::string(64 * 1024, 'u'));
    fs::last_write_time(file, longAgo);
  }
  SDL_Surface* picture = Filled(size, 0x21);
  const std::string texts[] = {std::string(kSvg) + "<!--1-->", std::string(kSvg) + "<!--2-->",
                               std::string(kSvg) + "<!--3-->"};
  int hour = 0;
  for (const std::string& text : texts) {
    RasterCache::Store(text, size, picture);
    fs::last_write_time(RasterCache::EntryPath(text, size), longAgo + std::chrono::hours(++hour));
  }
  SDL_FreeSurface(picture);
  for (const char* name : foreign) EXPECT_TRUE(fs::exists(folder() / name)) << name;
  EXPECT_FALSE(fs::exists(RasterCache::EntryPath(texts[0], size))) << "the oldest entry went";
  EXPECT_TRUE(fs::exists(RasterCache::EntryPath(texts[1], size)));
  EXPECT_TRUE(fs::exists(RasterCache::EntryPath(texts[2], size)));
}

// A cache folder that is a link to another folder is not written, and said so once.
TEST_F(RasterCacheOwnFiles, AFolderThatIsALinkIsNotUsed) {
  const fs::path elsewhere = dir.path() / "users-folder";
  fs::create_directories(elsewhere);
  for (int i = 0; i < 4; ++i) dir.Write("users-folder/photo" + std::to_string(i), kUsersBytes);
  fs::remove(folder());
  fs::create_directory_symlink(elsewhere, folder());
  testsupport::LogRecorder log;

  EXPECT_FALSE(StoreAndFind());
  EXPECT_FALSE(StoreAndFind({16, 8}));
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ReadFile(elsewhere / ("photo" + std::to_string(i))), kUsersBytes);
  EXPECT_EQ(log.Count(LogLevel::Warning, "is a link"), 1);
  EXPECT_FALSE(RasterCache::Enabled());
}

// A cache folder that belongs to another user is not written either (given away with chown,
// which only the superuser may do; elsewhere the case cannot be made and is skipped).
TEST_F(RasterCacheOwnFiles, AFolderOfAnotherUserIsNotUsed) {
  constexpr uid_t kNobody = 65534;
  if (chown(folder().c_str(), kNobody, kNobody) != 0) GTEST_SKIP() << "cannot give the folder away here";
  testsupport::LogRecorder log;
  EXPECT_FALSE(StoreAndFind());
  EXPECT_TRUE(fs::is_empty(folder()));
  EXPECT_EQ(log.Count(LogLevel::Warning, "belongs to another user"), 1);
}

// A named pipe where an entry belongs is passed over at once, neither read nor written
// through; the entry is written in its place.
TEST_F(RasterCacheOwnFiles, ANamedPipeForAnEntryIsPassedOver) {
  const fs::path entry = RasterCache::EntryPath(kSvg, {8, 4});
  ASSERT_EQ(mkfifo(entry.c_str(), 0600), 0);
  EXPECT_EQ(RasterCache::Find(kSvg, {8, 4}), nullptr);
  EXPECT_TRUE(StoreAndFind());
  EXPECT_TRUE(fs::is_regular_file(entry));
}

}  // namespace
