#include "platform/engine/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace RegularFile {

namespace {

std::string KindOf(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something other than a file";
}

void Say(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

// Keeps `fd` when it is a regular file (back in blocking mode), else closes it.
int Checked(int fd, std::string* why) {
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    Say(why, std::string("it cannot be examined: ") + std::strerror(errno));
    close(fd);
    return -1;
  }
  if (const std::string kind = KindOf(st.st_mode); !kind.empty()) {
    Say(why, "it is " + kind);
    close(fd);
    return -1;
  }
  const int status = fcntl(fd, F_GETFL);
  if (status != -1) fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return fd;
}

}  // namespace

std::string Kind(const std::filesystem::path& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return "";
  return KindOf(st.st_mode);
}

int OpenForReading(const std::filesystem::path& path, std::string* why) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    Say(why, "it cannot be opened");
    return -1;
  }
  return Checked(fd, why);
}

int OpenForWriting(const std::filesystem::path& path, int flags, mode_t mode, std::string* why, int dirFd) {
  // A pipe with no reader fails a non-blocking open for writing with ENXIO: it is named as
  // what it is rather than as a missing file.
  const int fd = openat(dirFd, path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | flags, mode);
  if (fd < 0) {
    const int error = errno;
    struct stat st {};
    if (error == ENXIO && fstatat(dirFd, path.c_str(), &st, 0) == 0 && !S_ISREG(st.st_mode)) {
      Say(why, "it is " + KindOf(st.st_mode));
    } else {
      Say(why, "it cannot be opened");
    }
    errno = error;  // callers tell an existing name (EEXIST) from other failures
    return -1;
  }
  return Checked(fd, why);
}

}  // namespace RegularFile
