#pragma once
// The one-per-game components (Stats, Setting): found once, kept across scene loads, and any
// copy that a later scene load brings along removes itself.
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectLookup.h"

namespace SceneSingleton {

// The cached instance while it exists; otherwise the first instance, in the engine's lookup
// order (inactive objects included), whose object lives in a loaded scene.
template <class T>
T* Find(Ref<T>& cache) {
  if (!cache) cache = Ref<T>(FindFirstInLoadedScene<T>());
  return cache.Get();
}

// At the component's start: the instance the accessor returns survives scene loads (its root
// object does, as only roots can); any other is a copy from a reloaded scene and goes.
template <class T>
void KeepFirst(T& self, T* instance) {
  GameObject* obj = self.gameObject();
  if (instance == &self) {
    while (obj->parentObject()) obj = obj->parentObject();
    GameObject::KeepAcrossScenes(obj);
  } else {
    Object::Destroy(obj);
  }
}

}  // namespace SceneSingleton
