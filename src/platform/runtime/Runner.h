#pragma once
// Runs the game: sets up the subsystems from the options, loads the first scene and drives
// frames until the frame count is reached, the game quits or the window closes.
#include <memory>

#include "platform/run/Options.h"

namespace Runner {

int Run(const Options& options);

// The same run driven one frame at a time, for a host that calls back once per frame (the
// browser's animation frames) instead of looping: Start, then Step until it says the run is
// over, then Finish.
class Session {
 public:
  // Sets the run up to its first scene; null with `exitCode` set when it cannot start.
  static std::unique_ptr<Session> Start(const Options& options, int& exitCode);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // One frame; false (without running a frame) once the frame count is reached, the game
  // quit or the window closed.
  bool Step();
  long long FramesDone() const;
  // The finishing hooks and the scene dump; the run's exit code. Everything of the run ends.
  int Finish();

 private:
  struct State;
  explicit Session(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace Runner
