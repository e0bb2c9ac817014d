/*
 * Turns each event into a line of JSON, logs it, then appends it to a file that is opened on first
 * use. LogEvent gets the stream from OpenStream, which shares the chosen path, the stream and the
 * warn-once flag with SetFile.
 */
#include "platform/analytics/Analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/device/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace analytics {
namespace {

struct State {
  bool fileChosen = false;
  std::filesystem::path file;
  std::ofstream out;
  bool failureLogged = false;
};
State& S() {
  static State s;
  return s;
}

std::ofstream* OpenStream() {
  State& s = S();
  // fileChosen tells an empty path set on purpose from no choice yet; only the latter gets the
  // default.
  if (!s.fileChosen) SetFile(Device::DataFolder() / "analytics.jsonl");
  if (s.file.empty()) return nullptr;
  if (!s.out.is_open()) {
    // An error here is not reported by itself; it shows as the failed open below.
    std::error_code ec;
    std::filesystem::create_directories(s.file.parent_path(), ec);
    s.out.open(s.file, std::ios::app);
  }
  if (!s.out) {
    if (!s.failureLogged) Log::Warning("analytics: cannot write " + s.file.string() + "; events go to the log only");
    s.failureLogged = true;
    // A fresh stream drops the failed state, so the next event tries to open the file again,
    // without a second warning.
    s.out = std::ofstream();
    return nullptr;
  }
  return &s.out;
}

}  // namespace

void SetFile(std::filesystem::path file) {
  State& s = S();
  s.out = std::ofstream();
  s.file = std::move(file);
  s.fileChosen = true;
  s.failureLogged = false;
}

const std::filesystem::path& File() { return S().file; }

void LogEvent(const std::string& name, const Params& params) {
  // Keys in the order a reader expects them: when, what, with which values.
  nlohmann::ordered_json line = {{"time", Time::unscaledTime}, {"name", name}, {"params", params}};
  // With the replace handler, invalid UTF-8 in a name or key becomes a replacement character; the
  // default handler would throw.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  Log::Debug("analytics: " + text);
  if (std::ofstream* out = OpenStream()) {
    *out << text << '\n';
    out->flush();
    if (!*out && !S().failureLogged) {
      Log::Warning("analytics: writing " + S().file.string() + " failed");
      S().failureLogged = true;
    }
  }
}

}  // namespace analytics
