// One copy of the game per data folder: the lock on a folder is held until its holder lets go
// (or its process ends, however it ends), and a second try meanwhile is told it is taken.
#include "platform/prefs/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/TempDir.h"

namespace {

using Outcome = DataFolderLock::Outcome;

TEST(DataFolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  testsupport::TempDir dir;
  const std::filesystem::path folder = dir.path() / "data";  // made by the first try
  Outcome outcome;
  auto first = DataFolderLock::Acquire(folder, outcome);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(outcome, Outcome::Held);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / kDataFolderLockName));

  EXPECT_EQ(DataFolderLock::Acquire(folder, outcome), nullptr);
  EXPECT_EQ(outcome, Outcome::Taken);
  auto elsewhere = DataFolderLock::Acquire(dir.path() / "other", outcome);
  EXPECT_EQ(outcome, Outcome::Held) << "another folder is another game";

  first.reset();
  auto again = DataFolderLock::Acquire(folder, outcome);
  EXPECT_NE(again, nullptr);
  EXPECT_EQ(outcome, Outcome::Held);
}

// A holder that dies without a word (killed) leaves nothing behind that blocks the next one.
TEST(DataFolderLockTest, AKilledHolderNeverBlocksTheNextStart) {
  testsupport::TempDir dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Outcome held;
    auto lock = DataFolderLock::Acquire(dir.path(), held);
    const char said = held == Outcome::Held ? 'y' : 'n';
    if (write(ready[1], &said, 1) != 1) _exit(3);
    pause();
    _exit(0);
  }
  char said = 0;
  ASSERT_EQ(read(ready[0], &said, 1), 1);
  EXPECT_EQ(said, 'y');
  Outcome outcome;
  EXPECT_EQ(DataFolderLock::Acquire(dir.path(), outcome), nullptr);
  EXPECT_EQ(outcome, Outcome::Taken);

  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_NE(DataFolderLock::Acquire(dir.path(), outcome), nullptr);
  EXPECT_EQ(outcome, Outcome::Held);
}

// Something other than a plain file under the lock's name is not opened, and the run goes
// on without a lock rather than not at all.
TEST(DataFolderLockTest, ALockNameThatIsNoFileLeavesTheFolderUnlocked) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.path() / kDataFolderLockName);
  Outcome outcome;
  std::string why;
  EXPECT_EQ(DataFolderLock::Acquire(dir.path(), outcome, &why), nullptr);
  EXPECT_EQ(outcome, Outcome::Unlockable);
  EXPECT_EQ(why, "it cannot be opened");
}

}  // namespace
