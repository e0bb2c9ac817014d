// What the game reads or writes where it expects a plain file is opened only when it is one:
// a named pipe, a device or a folder in its place is refused at once, never waited on.
#include "platform/engine/RegularFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFile.h"
#include "platform/render/ImageFile.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test {
 protected:
  std::string Fifo(const std::string& name) const {
    const std::string path = (dir.path() / name).string();
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    return path;
  }
  testsupport::TempDir dir;
};

TEST_F(RegularFileTest, OnlyRegularFilesOpenAndEverythingElseIsNamed) {
  struct Case {
    std::string path;
    const char* why;  // empty: opens
  };
  const Case cases[] = {
      {dir.Write("plain.txt", "words"), ""},
      {Fifo("pipe"), "it is a named pipe"},
      {dir.path().string(), "it is a folder"},
      {"/dev/null", "it is a device"},
      {(dir.path() / "missing").string(), "it cannot be opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string why;
    const int reading = RegularFile::OpenForReading(c.path, &why);
    EXPECT_EQ(reading >= 0, std::string(c.why).empty());
    EXPECT_EQ(why, c.why);
    if (reading >= 0) {
      EXPECT_EQ(fcntl(reading, F_GETFL) & O_NONBLOCK, 0) << "blocking again once known to be a file";
      close(reading);
    }
    EXPECT_EQ(RegularFile::Kind(c.path), std::string(c.why).starts_with("it is ") ? std::string(c.why).substr(6) : "");
  }
}

// A pipe that no one reads fails a non-blocking open for writing, one that someone reads
// opens: both are refused as pipes. A missing file is made.
TEST_F(RegularFileTest, WritingRefusesAPipeWithOrWithoutAReader) {
  const std::string pipe = Fifo("events");
  std::string why;
  EXPECT_LT(RegularFile::OpenForWriting(pipe, O_APPEND | O_CREAT, 0644, &why), 0);
  EXPECT_EQ(why, "it is a named pipe");

  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  why.clear();
  EXPECT_LT(RegularFile::OpenForWriting(pipe, O_APPEND | O_CREAT, 0644, &why), 0);
  EXPECT_EQ(why, "it is a named pipe");
  close(reader);

  const int made = RegularFile::OpenForWriting(dir.path() / "new.jsonl", O_APPEND | O_CREAT, 0644, &why);
  EXPECT_GE(made, 0);
  if (made >= 0) close(made);
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "new.jsonl"));
}

// The scene reader and every text asset go through the same door.
TEST_F(RegularFileTest, ASceneOrTextAssetThatIsAPipeIsRefusedWithTheUsualLine) {
  const std::string scene = Fifo("Menu.json");
  const SceneFile::LoadResult loaded = SceneFile::LoadFile(scene);
  EXPECT_EQ(loaded.error, scene + ": /: expected a readable file (it is a named pipe)");
  std::string why;
  EXPECT_FALSE(Assets::ReadText(scene, &why));
  EXPECT_EQ(why, "it is a named pipe");
}

// Pictures too: SDL_image and the SVG reader never get to wait on a pipe.
TEST_F(RegularFileTest, APictureThatIsAPipeIsRefused) {
  for (const char* name : {"picture.png", "picture.svg"}) {
    SCOPED_TRACE(name);
    const render::ImageFile image = render::ReadImageFile(Fifo(name), 1.f);
    EXPECT_EQ(image.surface, nullptr);
    EXPECT_FALSE(image.error.empty());
  }
}

}  // namespace
