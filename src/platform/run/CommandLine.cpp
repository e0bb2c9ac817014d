// The command line over the registered flags, and the run's own flags.
#include <algorithm>

#include "platform/engine/Utf8.h"
#include "platform/run/Options.h"
#include "platform/run/RunFlags.h"

namespace {

// A static inside the function is built on first use, so Add works even from another file's static
// initialiser, whatever order those run in.
std::vector<RunFlags::Flag>& Registered() {
  static std::vector<RunFlags::Flag> flags;
  return flags;
}

// The count comes from the argument's help text: empty means none, a space means two, anything
// else one. Rewording that text can change how the flag is parsed.
int ArgumentCount(const RunFlags::Flag& f) {
  if (f.argument.empty()) return 0;
  return f.argument.find(' ') != std::string::npos ? 2 : 1;
}

const RunFlags::Flag* Find(const std::vector<RunFlags::Flag>& flags, const std::string& name) {
  for (const auto& f : flags) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

bool ParseFlags(int argc, const char* const* argv, Options& out, std::string& error) {
  const std::vector<RunFlags::Flag> flags = RunFlags::All();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const RunFlags::Flag* flag = Find(flags, arg);
    if (!flag) {
      error = "unknown flag \"" + arg + "\" (see --help)";
      return false;
    }
    const int n = ArgumentCount(*flag);
    // With argc 3, a one-value flag at i = 2 gives 3 > 2 and is refused before argv is read past
    // its end.
    if (i + n > argc - 1) {
      error = arg + ": expected " + flag->argument;
      return false;
    }
    const std::string v1 = n >= 1 ? argv[i + 1] : "";
    const std::string v2 = n >= 2 ? argv[i + 2] : "";
    // Flags take effect as they are read, so after an error `out` keeps what the earlier ones set.
    if (!flag->apply(out, v1, v2, error)) return false;
    i += n;
  }
  return true;
}

}  // namespace

namespace RunFlags {

bool Add(Flag flag) {
  Registered().push_back(std::move(flag));
  return true;
}

std::vector<Flag> All() {
  std::vector<Flag> flags = Registered();
  // Stable, so flags with an equal place stay in the order they were added.
  std::stable_sort(flags.begin(), flags.end(), [](const Flag& a, const Flag& b) { return a.place < b.place; });
  return flags;
}

}  // namespace RunFlags

namespace CommandLine {

bool Parse(int argc, const char* const* argv, Options& out, std::string& error) {
  const bool ok = ParseFlags(argc, argv, out, error);
  // The message quotes the arguments as typed; bytes that are no text are shown escaped.
  if (!ok) error = Utf8::Printable(error);
  return ok;
}

std::string HelpText() {
  std::string text = "Usage: glassful [flags]\n\nGlassful, a drink simulator. Flags:\n";
  for (const auto& f : RunFlags::All()) {
    std::string left = "  " + f.name + (f.argument.empty() ? "" : " " + f.argument);
    // Pads short entries to align the help column; longer ones are left whole and push their help
    // text right.
    if (left.size() < 28) left.resize(28, ' ');
    text += left + " " + f.help + "\n";
  }
  return text;
}

}  // namespace CommandLine
