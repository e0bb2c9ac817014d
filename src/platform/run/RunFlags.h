#pragma once
// Command-line flags, registered by whoever reads them: the run's own flags here, a
// subsystem's next to its run hooks (from a static initialiser, like the hooks). The parser
// and `glassful --help` know only this list.
#include <charconv>
#include <functional>
#include <string>
#include <vector>

#include "platform/run/Options.h"

namespace RunFlags {

struct Flag {
  std::string name;      // "--frames"
  std::string argument;  // what follows it as --help shows it: "", "N", or two words ("K DIR")
  std::string help;
  // Where --help lists it: lower first. The run's own flags take 100, 200, ...
  int place = 0;
  // Takes the value (and the second one of a two-word argument) into `options`; false with
  // the message a wrong value gets (the program then exits with status 2).
  std::function<bool(Options& options, const std::string& value, const std::string& second, std::string& error)> apply;
};

// Always true, so that a static initialiser can hold the result.
bool Add(Flag flag);
// Every flag, in the order of their places.
std::vector<Flag> All();

}  // namespace RunFlags

namespace RunFlags {

// A whole number written out in full ("12"; not "12x", not " 12").
template <class T>
bool WholeNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace RunFlags
