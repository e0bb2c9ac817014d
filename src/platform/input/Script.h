#pragma once
// Scripted input for headless runs and demos. One command a line:
//
//     at SECONDS COMMAND ARGS      # comment
//
// SECONDS counts from the start of the run (frames × step when headless). Commands:
//   tilt X Y          hold the accelerometer reading (X, Y) in g until the next tilt
//   shake             a jolt well over 2 g for a few frames
//   tap NAME          a click at the centre of the first active object NAME that takes raycasts
//   tap-at X Y        a click at canvas coordinates (1080 × 1920 reference, origin bottom-left)
//   press NAME / release NAME
//   back              the back key
//   focus off / focus on
//   screenshot PATH
//   quit
// Subsystems may add commands of their own (e.g. the glass's "spawn N").
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct ScriptCommand {
  double at = 0;
  std::string name;
  std::vector<std::string> args;
  int line = 0;
};

namespace Script {

// What a command's arguments must look like: "" none, "name", "path", "xy" (two numbers),
// "int", "digit" (one of 0 to 9), "onoff", "one of:a|b|c" (one of those words).
struct CommandSpec {
  std::string arguments;
  std::function<void(const ScriptCommand&)> run;
};

// Registers or replaces a command. The built-in ones are registered by the runtime.
void Register(const std::string& name, CommandSpec command);
void ClearCommands();  // tests

// Parses a script; on the first bad line returns nothing and fills `error` as
// "FILE:LINE: expected ...".
std::optional<std::vector<ScriptCommand>> Parse(const std::string& text, const std::string& label,
                                                std::string& error);
std::optional<std::vector<ScriptCommand>> LoadFile(const std::string& path, std::string& error);

// A script number as commands take it: a finite decimal within the range of a float. The
// parser has checked every "xy" argument with it, so commands can rely on it.
bool ReadNumber(const std::string& text, float& out);
float Number(const std::string& text);  // 0 when it is no such number

// Plays a parsed script against the clock: each frame, every command that is due runs.
class Player {
 public:
  explicit Player(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
  void Advance(double secondsSinceStart);
  bool Finished() const { return next_ >= commands_.size(); }

 private:
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
};

}  // namespace Script
