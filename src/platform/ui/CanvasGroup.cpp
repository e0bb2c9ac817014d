#include "platform/ui/CanvasGroup.h"

#include <typeinfo>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

GLASSFUL_REGISTER_COMPONENT(CanvasGroup)

namespace {
// Calls `fn` for each enabled group from `t` up, stopping after one that ignores its parents.
template <class Fn>
void ForEachGroupUp(const Transform* t, Fn&& fn) {
  for (; t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      // A final class: the exact type is enough, and far cheaper to ask than a cast.
      const Component& component = *c;
      if (typeid(component) != typeid(CanvasGroup)) continue;
      const auto* g = static_cast<const CanvasGroup*>(&component);
      if (!g->enabled()) continue;
      if (!fn(*g) || g->ignoreParentGroups) return;
    }
  }
}
}  // namespace

float CanvasGroup::AlphaAbove(const Transform* t) {
  float a = 1;
  ForEachGroupUp(t, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const Transform* t) {
  bool allowed = true;
  ForEachGroupUp(t, [&](const CanvasGroup& g) {
    allowed = g.interactable;
    return allowed;
  });
  return allowed;
}
