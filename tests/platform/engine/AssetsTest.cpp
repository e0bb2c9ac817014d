// Finding the game's assets: beside the program by default, or the folder a run names.
#include "platform/engine/Assets.h"

#include <gmock/gmock.h>

#include "support/TempDir.h"

namespace {

using testsupport::TempDir;
using ::testing::HasSubstr;

class AssetsTest : public ::testing::Test {
 protected:
  // The root is shared by the whole process, so each test puts back the value that saved_ read
  // while the fixture was being built, before the test body ran.
  void TearDown() override { Assets::SetRoot(saved_); }
  const std::filesystem::path saved_ = Assets::Root();
};

TEST_F(AssetsTest, TheBuildTreesCopyIsFoundBesideTheProgram) {
  const std::filesystem::path found = Assets::BesideProgram();
  EXPECT_EQ(found.filename(), "assets");
  EXPECT_TRUE(std::filesystem::is_regular_file(found / "scenes" / "Main.json"));
  std::string error;
  // An empty path means no folder was named, which selects the one beside the program.
  ASSERT_TRUE(Assets::Choose({}, error)) << error;
  EXPECT_EQ(Assets::Root(), found);
}

// An empty JSON object is enough here: the folder is accepted without a Main scene.
TEST_F(AssetsTest, ANamedFolderWithScenesIsUsed) {
  TempDir dir;
  dir.Write("scenes/Only.json", "{}");
  std::string error;
  ASSERT_TRUE(Assets::Choose(dir.path(), error)) << error;
  EXPECT_EQ(Assets::Path("scenes/Only.json"), dir.path() / "scenes/Only.json");
}

TEST_F(AssetsTest, AFolderWithoutGameAssetsIsRefusedByName) {
  TempDir dir;
  dir.Write("notes.txt", "not the game");
  const std::filesystem::path missing = dir.path() / "nowhere";
  const std::filesystem::path file = dir.path() / "notes.txt";
  // Three ways to be wrong: a folder without scenes, a path that doesn't exist, and a plain file.
  for (const std::filesystem::path& wrong : {dir.path(), missing, file}) {
    std::string error;
    EXPECT_FALSE(Assets::Choose(wrong, error));
    EXPECT_THAT(error, HasSubstr(wrong.string()));
    EXPECT_THAT(error, HasSubstr("--assets"));
    // A refused choice must leave the earlier root in place.
    EXPECT_EQ(Assets::Root(), saved_);
  }
}

}  // namespace
