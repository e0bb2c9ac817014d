#include "app/AppRoutineOwner.h"

#include "platform/engine/GameObject.h"

namespace AppRoutineOwner {

bool Start(Routine routine, std::string name) {
  static Ref<GameObject> owner;
  if (!owner) {
    owner = GameObject::Create("AppRoutines");
    GameObject::KeepAcrossScenes(owner.Get());
  }
  return Routines::Start(owner.Get(), std::move(routine), std::move(name));
}

}  // namespace AppRoutineOwner
