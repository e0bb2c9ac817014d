/*
 * Keeps what subsystems registered in process-wide lists and calls it back as a run reaches each
 * point. The lists live inside functions, so each is built on first use and static initialisers
 * may register in whatever order they happen to run. StartOver calls the resets but removes
 * nothing, so the same hooks serve the next run.
 */
#include "platform/run/RunHooks.h"

#include <vector>

namespace {

std::vector<RunHooks::Hooks>& All() {
  static std::vector<RunHooks::Hooks> all;
  return all;
}

std::vector<RunHooks::SceneCheck>& SceneChecks() {
  static std::vector<RunHooks::SceneCheck> checks;
  return checks;
}

std::function<std::string(const Options&)>& FirstSceneChoice() {
  static std::function<std::string(const Options&)> choose;
  return choose;
}

}  // namespace

namespace RunHooks {

bool Add(Hooks hooks) {
  All().push_back(std::move(hooks));
  return true;
}

bool AddReset(std::function<void()> reset, ResetStage stage) {
  Hooks hooks;
  hooks.reset = std::move(reset);
  hooks.resetStage = stage;
  return Add(std::move(hooks));
}

void RunSetup(const Options& o) {
  // A hook must not call Add from inside these loops: push_back may move the vector being walked.
  for (auto& h : All()) if (h.setup) h.setup(o);
}
void RunSceneReady(const Options& o) {
  for (auto& h : All()) if (h.sceneReady) h.sceneReady(o);
}
void RunAfterFrame(long long frame) {
  for (auto& h : All()) if (h.afterFrame) h.afterFrame(frame);
}
void RunFinish(const Options& o) {
  for (auto& h : All()) if (h.finish) h.finish(o);
}

void StartOver() {
  // One pass over the list per stage, so a Scenes reset registered last still runs before a
  // Subsystems reset registered first.
  for (ResetStage stage : {ResetStage::Scenes, ResetStage::Subsystems, ResetStage::FrameHooks}) {
    for (auto& h : All()) {
      if (h.reset && h.resetStage == stage) h.reset();
    }
  }
}

bool AddSceneCheck(SceneCheck check) {
  SceneChecks().push_back(std::move(check));
  return true;
}

bool RunSceneChecks(const Options& o, std::string& why) {
  for (auto& check : SceneChecks()) {
    if (!check(o, why)) return false;
  }
  return true;
}

bool SetFirstScene(std::function<std::string(const Options&)> choose) {
  // A later call replaces the earlier choice.
  FirstSceneChoice() = std::move(choose);
  return true;
}

std::string FirstScene(const Options& o) {
  const auto& choose = FirstSceneChoice();
  return choose ? choose(o) : std::string();
}

}  // namespace RunHooks
