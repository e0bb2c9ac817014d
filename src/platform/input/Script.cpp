/*
 * Turns script text into a time-ordered list of commands and runs each when its time comes. Parse
 * and Player share one table of commands: Parse uses an entry's argument kind to refuse bad lines
 * early, and Player uses its function to do the work. Commands must therefore be registered before
 * a script that names them is parsed, and still be there when it plays. The first bad line rejects
 * the whole script, so a player never gets half of one.
 */
#include "platform/input/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/engine/NumberText.h"

namespace {

// No hand-written script comes near this; a device or a wrong file is refused quickly.
constexpr std::size_t kLargestScript = 16u << 20;

// Built on first use, so code that registers during static initialisation finds it ready. The
// map's order also makes the list of known commands alphabetical.
std::map<std::string, Script::CommandSpec>& Table() {
  static std::map<std::string, Script::CommandSpec> table;
  return table;
}

bool ParseDouble(const std::string& s, double& out) { return NumberText::ParseDouble(s, out); }

bool ParseInt(const std::string& s) {
  int v = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  // The whole word must be used up: "12x" stops at the x and is refused. So are an empty word, a
  // leading plus sign and a value too large for an int.
  return ec == std::errc() && p == end;
}

std::vector<std::string> Words(const std::string& line) {
  // Extraction skips any run of whitespace, so tabs and the carriage return of Windows line ends
  // never become part of a word.
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

constexpr std::string_view kOneOf = "one of:";

// One argument out of the words of `words` ("a|b|c"); empty when it is one, else what was
// expected, the words listed as "a, b or c".
std::string CheckWord(const std::string& name, std::string_view words, const std::vector<std::string>& args) {
  std::vector<std::string_view> choices;
  for (std::size_t start = 0;;) {
    const std::size_t bar = words.find('|', start);
    // Without a further bar the rest of the text is the last choice, so "a|b|c" gives three and a
    // list without bars gives one.
    choices.push_back(words.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  if (args.size() == 1) {
    for (std::string_view choice : choices) {
      if (args[0] == choice) return "";
    }
  }
  std::string list;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    // The test for the first word comes before the one for the last, so a single choice is listed
    // without "or".
    list += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + std::string(choices[i]);
  }
  return list + " after \"" + name + "\"";
}

// Checks a command's arguments against the kind it takes; empty when fine, else what was expected.
std::string CheckArguments(const std::string& name, const std::string& kind, const std::vector<std::string>& args) {
  if (kind.empty()) return args.empty() ? "" : "no arguments after \"" + name + "\"";
  if (kind == "name" || kind == "path") {
    return args.size() == 1 ? "" : "one " + kind + " after \"" + name + "\"";
  }
  if (kind == "xy") {
    // Scratch only: the check asks whether both words can be read, and the command reads them
    // again when it runs.
    float f = 0;
    return args.size() == 2 && Script::ReadNumber(args[0], f) && Script::ReadNumber(args[1], f)
               ? ""
               : "two numbers X Y after \"" + name + "\"";
  }
  if (kind == "int") return args.size() == 1 && ParseInt(args[0]) ? "" : "a whole number after \"" + name + "\"";
  if (kind == "digit") {
    return args.size() == 1 && args[0].size() == 1 && args[0][0] >= '0' && args[0][0] <= '9'
               ? ""
               : "one digit 0 to 9 after \"" + name + "\"";
  }
  if (kind == "onoff") {
    return args.size() == 1 && (args[0] == "on" || args[0] == "off") ? "" : "\"on\" or \"off\" after \"" + name + "\"";
  }
  if (kind.starts_with(kOneOf)) return CheckWord(name, std::string_view(kind).substr(kOneOf.size()), args);
  // A kind not listed above passes unchecked, which leaves the arguments to the command itself.
  return "";
}

std::string KnownCommands() {
  std::string out;
  for (const auto& [name, entry] : Table()) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace

namespace Script {

void Register(const std::string& name, CommandSpec command) { Table()[name] = std::move(command); }
void ClearCommands() { Table().clear(); }

std::optional<std::vector<ScriptCommand>> Parse(const std::string& text, const std::string& label, std::string& error) {
  std::vector<ScriptCommand> out;
  // Editors on some systems start UTF-8 files with a byte-order mark.
  std::istringstream in(text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text);
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    // Blank and comment lines count too, so the number in an error matches the one an editor
    // shows.
    ++lineNo;
    // The cut is made at the first hash even inside a word, so no argument can contain one:
    // "shot#1.png" becomes "shot".
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    auto fail = [&](const std::string& expected) {
      error = label + ":" + std::to_string(lineNo) + ": expected " + expected;
      return std::nullopt;
    };
    if (w[0] != "at") return fail("\"at SECONDS COMMAND ...\"");
    ScriptCommand c;
    c.line = lineNo;
    if (w.size() < 2 || !ParseDouble(w[1], c.at) || c.at < 0) return fail("a time in seconds (0 or more) after \"at\"");
    if (w.size() < 3) return fail("a command after the time");
    c.name = w[2];
    auto entry = Table().find(c.name);
    if (entry == Table().end()) return fail("a command (one of " + KnownCommands() + "), not \"" + c.name + "\"");
    // The first three words are "at", the time and the name: "at 2 tilt 0.5 -1" leaves "0.5" and
    // "-1".
    c.args.assign(w.begin() + 3, w.end());
    if (auto bad = CheckArguments(c.name, entry->second.arguments, c.args); !bad.empty()) return fail(bad);
    out.push_back(std::move(c));
  }
  // Commands run in time order; lines with the same time keep the file's order.
  std::stable_sort(out.begin(), out.end(), [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
  return out;
}

std::optional<std::vector<ScriptCommand>> LoadFile(const std::string& path, std::string& error) {
  std::string why;
  auto text = Assets::ReadText(path, &why, kLargestScript);
  if (!text) {
    error = path + ": expected a readable script file (" + why + ")";
    return std::nullopt;
  }
  // The path serves as the label, so parse errors begin with the file they came from.
  return Parse(*text, path, error);
}

bool ReadNumber(const std::string& text, float& out) {
  double value = 0;
  // The range is checked before the cast, since converting a double too large for a float is
  // undefined. For example, 1e39 is refused.
  if (!ParseDouble(text, value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(value);
  return true;
}

float Number(const std::string& text) {
  float value = 0;
  return ReadNumber(text, value) ? value : 0.f;
}

void Player::Advance(double secondsSinceStart) {
  // A long frame runs everything that fell due in it, in order. The small allowance absorbs
  // rounding in summed frame times: ten steps of 0.1 add up to just under 1 and would otherwise
  // hold back a command set for 1 until the next frame.
  while (next_ < commands_.size() && commands_[next_].at <= secondsSinceStart + 1e-9) {
    // The position moves on before the command runs, so one that is skipped below is not tried
    // again.
    const ScriptCommand& c = commands_[next_++];
    // Looked up again at run time because the table may have changed since parsing; a command with
    // no entry or no function is logged and the rest still play.
    auto entry = Table().find(c.name);
    if (entry == Table().end() || !entry->second.run) {
      Log::Warning("Script command \"" + c.name + "\" has nothing to run it");
      continue;
    }
    Log::Debug("script: at " + std::to_string(c.at) + " " + c.name);
    entry->second.run(c);
  }
}

}  // namespace Script
