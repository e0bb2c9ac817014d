/*
 * Takes an exclusive flock without waiting and ties it to an object: the descriptor passes to the
 * returned lock, whose destructor closes it.
 */
#include "platform/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/engine/RegularFile.h"

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, Outcome& outcome,
                                                        std::string* why) {
  // Preset for the early return below and for any flock error other than EWOULDBLOCK.
  outcome = Outcome::Unlockable;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const int fd = RegularFile::OpenForWriting(folder / kDataFolderLockName, O_CREAT | O_NOFOLLOW, 0600, why);
  if (fd < 0) return nullptr;
  int rc;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    outcome = Outcome::Held;
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
  }
  // Saved first, since close may overwrite errno.
  const int error = errno;
  close(fd);
  // flock belongs to the open file, not the process, so a second Acquire on this folder within one
  // process also gets Taken.
  if (error == EWOULDBLOCK) {
    outcome = Outcome::Taken;
  } else if (why) {
    *why = std::string("it cannot be locked: ") + std::system_category().message(error);
  }
  return nullptr;
}

// The lock file stays on disk, so finding it there does not mean the folder is held.
DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) close(fd_);  // closing the last descriptor lets go of the lock
}
