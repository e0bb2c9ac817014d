// The number formats: texts' .NET-style number formats, the kit's number picking, script
// numbers and the command line's numeric flags, fed any bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kit/services/NokLab.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextFormat.h"
#include "platform/engine/Utf8.h"
#include "platform/input/Script.h"
#include "platform/run/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Log::SetLevel(LogLevel::Off);
  if (size < sizeof(double)) return 0;
  double value = 0;
  std::memcpy(&value, data, sizeof value);
  const std::string text(reinterpret_cast<const char*>(data) + sizeof value, size - sizeof value);
  TextFormat::FormatNumber(value, text);
  TextFormat::FormatNumber(static_cast<float>(value), text);
  TextFormat::ShortestFloat(static_cast<float>(value));
  NokLab::StringFloat(text);
  float number = 0;
  Script::ReadNumber(text, number);
  Utf8::Printable(text);
  // The text as arguments, one a line.
  std::vector<std::string> words{"glassful"};
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::vector<const char*> argv;
  for (const auto& w : words) argv.push_back(w.c_str());
  Options options;
  std::string error;
  CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), options, error);
  return 0;
}
