#pragma once
// Places where subsystems above the core join a run without the runner knowing them: the
// canvas drawing adds screenshots, the game adds its script commands and start-up flags.
// Register at static initialisation (GLASSFUL_RUN_HOOK) or before Runner::Run.
#include <functional>

#include "platform/runtime/Options.h"

namespace RunHooks {
struct Hooks {
  std::function<void(const Options&)> setup;        // before the host opens
  std::function<void(const Options&)> sceneReady;   // after the first scene loaded
  std::function<void(long long frame)> afterFrame;  // after each frame (0-based)
  std::function<void(const Options&)> finish;       // after the last frame, before the dump
};
bool Add(Hooks hooks);
void RunSetup(const Options& o);
void RunSceneReady(const Options& o);
void RunAfterFrame(long long frame);
void RunFinish(const Options& o);
}  // namespace RunHooks
