/*
 * Writes each event as one JSON line to the debug log, to the page in a browser build, and to an
 * append-only file. The file opens at the first event that needs it and stays open between events.
 * A failed open or write is logged once per chosen file, and later events try to open it again.
 */
#include "platform/analytics/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/device/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/RegularFile.h"
#include "platform/engine/Time.h"
#include "platform/run/PageBridge.h"  // the browser build's only

namespace analytics {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

struct State {
  // Tells an empty path set on purpose, which means log only, from no choice yet, which gets the
  // default file.
  bool fileChosen = false;
  std::filesystem::path file;
  FileHandle out;
  bool failureLogged = false;
};
State& S() {
  static State s;
  return s;
}

void ReportFailure(const std::string& what) {
  State& s = S();
  if (!s.failureLogged) Log::Warning("analytics: " + what + "; events go to the log only");
  s.failureLogged = true;
}

// The events' file, appended to; only a regular file is written (a named pipe there would
// block the game at its first event).
FileHandle OpenAppending(const std::filesystem::path& path, std::string& why) {
  const int fd = RegularFile::OpenForWriting(path, O_CREAT | O_APPEND, 0644, &why);
  if (fd < 0) return nullptr;
  FileHandle file(fdopen(fd, "a"));
  // Once fdopen succeeds the stream owns the descriptor; until then it has to be closed here.
  if (!file) close(fd);
  return file;
}

std::FILE* OpenStream() {
  State& s = S();
  if (!s.fileChosen) SetFile(Device::DataFolder() / "analytics.jsonl");
  if (s.file.empty()) return nullptr;
  if (!s.out) {
    // The error code is not checked: a folder that could not be made shows up as the open failing
    // below.
    std::error_code ec;
    std::filesystem::create_directories(s.file.parent_path(), ec);
    std::string why;
    s.out = OpenAppending(s.file, why);
    if (!s.out) ReportFailure("cannot write " + s.file.string() + " (" + why + ")");
  }
  return s.out.get();
}

}  // namespace

void SetFile(std::filesystem::path file) {
  State& s = S();
  // Closes the old file first, so the next event opens the new path.
  s.out.reset();
  s.file = std::move(file);
  s.fileChosen = true;
  s.failureLogged = false;
}

const std::filesystem::path& File() { return S().file; }

void LogEvent(const std::string& name, const Params& params) {
  // Keys in the order a reader expects them: when, what, with which values.
  nlohmann::ordered_json line = {{"time", Time::unscaledTime}, {"name", name}, {"params", params}};
  // Invalid UTF-8 in a name is replaced instead of making dump throw, and indent -1 keeps the
  // event on one line.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  Log::Debug("analytics: " + text);
#ifdef __EMSCRIPTEN__
  glassful_page_analytics_event(text.c_str());
#endif
  if (std::FILE* out = OpenStream()) {
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fputc('\n', out) != EOF &&
                         std::fflush(out) == 0;
#ifdef __EMSCRIPTEN__
    if (written) glassful_page_storage_changed();
#endif
    if (!written) {
      ReportFailure("writing " + S().file.string() + " failed");
      S().out.reset();  // opened again at the next event
    }
  }
}

}  // namespace analytics
