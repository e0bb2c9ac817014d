/*
 * Keeps the registered hooks in one list and calls them in the order they were added, skipping the
 * stages a subsystem left empty.
 */
#include "platform/runtime/RunHooks.h"

#include <vector>

namespace {
// A local static is built on first use, so Add works from static initialisers in other files,
// whatever order those run in.
std::vector<RunHooks::Hooks>& All() {
  static std::vector<RunHooks::Hooks> all;
  return all;
}
}  // namespace

namespace RunHooks {
bool Add(Hooks hooks) {
  All().push_back(std::move(hooks));
  return true;
}
void RunSetup(const Options& o) {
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
}  // namespace RunHooks
