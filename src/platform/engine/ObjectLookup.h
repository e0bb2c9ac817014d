#pragma once
// Finding components across everything loaded: every loaded scene in load order (the
// surviving scene last), depth first in sibling order, inactive objects included, then the
// templates. The order is stable from call to call.
#include <vector>

#include "platform/engine/GameObject.h"

namespace ObjectLookup {
void ForEachObject(const std::function<void(GameObject&)>& fn);
// True when the object lives in a loaded scene that has a name (not a template).
bool BelongsToLoadedScene(const GameObject* obj);
}  // namespace ObjectLookup

template <class T>
std::vector<T*> FindAllComponents() {
  std::vector<T*> out;
  ObjectLookup::ForEachObject([&](GameObject& go) {
    for (const auto& c : go.components()) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  });
  return out;
}

// The first instance, in lookup order (inactive objects included), whose object lives in a
// loaded scene and that `accept` takes; null when there is none. Templates never count: they
// are the patterns copies are made from, not the game's live objects.
template <class T, class Accept>
T* FindFirstInLoadedScene(Accept accept) {
  T* found = nullptr;
  ObjectLookup::ForEachObject([&](GameObject& go) {
    if (found || !ObjectLookup::BelongsToLoadedScene(&go)) return;
    for (const auto& c : go.components()) {
      auto* t = dynamic_cast<T*>(c.get());
      if (t && accept(*t)) {
        found = t;
        return;
      }
    }
  });
  return found;
}

template <class T>
T* FindFirstInLoadedScene() {
  return FindFirstInLoadedScene<T>([](const T&) { return true; });
}

// The first active and enabled instance in a loaded scene, or null.
template <class T>
T* FindActiveComponent() {
  T* found = nullptr;
  ObjectLookup::ForEachObject([&](GameObject& go) {
    if (found || !go.activeInHierarchy()) return;
    for (const auto& c : go.components()) {
      auto* t = dynamic_cast<T*>(c.get());
      if (t && t->isActiveAndEnabled()) {
        found = t;
        return;
      }
    }
  });
  return found;
}
