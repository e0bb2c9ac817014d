#pragma once
// Opening the files the game reads and writes (scenes, data, scripts, cached rasters, the
// analytics log, the preference store) only when they are plain files. A named pipe put where
// a file belongs would block the first read or write for ever, and a device could be read
// without end, so the open never waits (O_NONBLOCK) and anything fstat does not call a regular
// file is refused with a short reason. Descriptors are close-on-exec.
#include <fcntl.h>
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace RegularFile {

// What a path that exists but is not a regular file is, for a message ("a named pipe", "a
// folder"...), or empty when it is missing or a regular file. Follows links, never blocks.
std::string Kind(const std::filesystem::path& path);

// A descriptor open for reading, in blocking mode again once it is known to be a regular file,
// or -1 with `why` ("it cannot be opened", "it is a named pipe", "it is a folder"...).
int OpenForReading(const std::filesystem::path& path, std::string* why = nullptr);
// The same for writing with `flags` (O_APPEND, O_TRUNC, O_CREAT, O_EXCL, O_NOFOLLOW...) and
// `mode` for a file it creates; relative to the folder `dirFd` when that is not AT_FDCWD.
int OpenForWriting(const std::filesystem::path& path, int flags, mode_t mode, std::string* why = nullptr,
                   int dirFd = AT_FDCWD);

}  // namespace RegularFile
