#include "platform/engine/AppRoutines.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace {
constexpr const char* kRunnerName = "AppRoutines";

Ref<GameObject>& RunnerSlot() {
  static Ref<GameObject> runner;
  return runner;
}
}  // namespace

namespace AppRoutines {

GameObject* Runner() {
  // An engine reset takes the surviving scene down with the runner; the next use makes it again.
  if (!RunnerSlot()) RunnerSlot() = GameObject::Create(kRunnerName, SceneManager::PersistentScene());
  return RunnerSlot().Get();
}

bool Start(Routine routine, std::string name) { return Routines::Start(Runner(), std::move(routine), std::move(name)); }

void Stop(const std::string& name) {
  if (RunnerSlot()) Routines::Stop(RunnerSlot().Get(), name);
}

void StopAll() {
  if (RunnerSlot()) Routines::StopAllFor(RunnerSlot().Get());
}

}  // namespace AppRoutines
