#pragma once
// Copying object trees (templates or live objects). Authored fields are copied through the
// components' reflection; references into the copied tree are remapped to the copy, others
// keep pointing where they did. The copy goes under `parent` (or the active scene's roots)
// and, when it is active there, wakes and enables inside the call. A copy that removes
// itself as it wakes leaves nothing behind, and the call returns null.
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

GameObject* MakeCopy(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);

template <class T>
  requires std::is_base_of_v<Component, T>
T* MakeCopy(const T* original, Transform* parent = nullptr, bool worldPositionStays = false) {
  if (!original) return nullptr;
  const auto& comps = original->gameObject()->components();
  size_t index = 0;
  while (index < comps.size() && comps[index].get() != original) ++index;
  GameObject* copy = MakeCopy(original->gameObject(), parent, worldPositionStays);
  return copy && index < copy->components().size() ? dynamic_cast<T*>(copy->components()[index].get()) : nullptr;
}
