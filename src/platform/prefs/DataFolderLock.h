#pragma once
// One copy of the game per data folder. Each copy keeps the coin balance in memory and writes
// it whole, so two copies on one folder would overwrite each other's progress. A copy holds an
// advisory lock (flock) on a lock file beside the store for the whole run; the kernel lets go
// of it however the process ends, so a crashed copy never blocks the next start.
#include <filesystem>
#include <memory>
#include <string>

inline constexpr const char* kDataFolderLockName = "glassful.lock";

class DataFolderLock {
 public:
  enum class Outcome {
    Held,       // this copy holds the folder
    Taken,      // another copy holds it: this one must not run on it
    Unlockable  // no lock could be made (a read-only folder...): the run goes on without one
  };

  // Tries the lock of `folder` (made when missing) without waiting. `why` says what kept
  // an Unlockable lock from being made.
  static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, Outcome& outcome,
                                                 std::string* why = nullptr);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};
