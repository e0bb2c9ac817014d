#pragma once
// How a subsystem takes part in a run without the runner knowing it: what it does as a run
// sets up, once the first scene is ready, after each frame and as the run finishes, and how
// it goes back to the state a fresh process has. Each registers once, from a static
// initialiser in its own ...RunHooks.cpp (or before Runner::Run), next to its flags
// (RunFlags.h).
//
// StartOver is the one call that makes a fresh run: the runner calls it as a run starts and
// as it ends, and every test fixture as a test starts and ends. A subsystem that registers
// its reset here cannot be missed by either.
#include <functional>
#include <string>

struct Options;

namespace RunHooks {

// When a reset runs within StartOver. Scenes go first, so that the objects' last calls still
// find every subsystem; the frame hooks go last, after everything that might remove its own.
enum class ResetStage { Scenes, Subsystems, FrameHooks };

struct Hooks {
  // Each may be left out (register with designated initialisers: {.setup = ..., .reset = ...}).
  std::function<void(const Options&)> setup = nullptr;        // before the host opens
  std::function<void(const Options&)> sceneReady = nullptr;   // after the first scene loaded
  std::function<void(long long frame)> afterFrame = nullptr;  // after each frame (0-based)
  std::function<void(const Options&)> finish = nullptr;       // after the last frame, before the dump
  std::function<void()> reset = nullptr;                      // back to how a fresh process has it
  ResetStage resetStage = ResetStage::Subsystems;
};

// Always true, so that a static initialiser can hold the result.
bool Add(Hooks hooks);
// A subsystem that only needs to be put back between runs.
bool AddReset(std::function<void()> reset, ResetStage stage = ResetStage::Subsystems);

void RunSetup(const Options& o);
void RunSceneReady(const Options& o);
void RunAfterFrame(long long frame);
void RunFinish(const Options& o);
// Every registered reset, stage by stage, each stage in the order of registration.
void StartOver();

// A check of the first scene against the run's flags, after it loaded and before sceneReady:
// false, with `why` one line naming the flag and the values it allows, stops the run with exit
// status 2 (a flag whose values come from the game's data, such as --drink N).
using SceneCheck = std::function<bool(const Options& o, std::string& why)>;
bool AddSceneCheck(SceneCheck check);
// Every check in the order of registration, up to the first that refuses.
bool RunSceneChecks(const Options& o, std::string& why);

// The scene a run opens when no --scene names one: the game says which (it may depend on
// its own flags). Empty until the game said.
bool SetFirstScene(std::function<std::string(const Options&)> choose);
std::string FirstScene(const Options& o);

}  // namespace RunHooks
