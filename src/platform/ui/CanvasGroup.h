#pragma once
// Settings for a whole subtree of the interface: `alpha` multiplies the opacity of everything
// below (nested groups multiply), `interactable` false makes the buttons below refuse
// clicks, `blocksRaycasts` false lets the pointer pass through every graphic below as if it
// were not there. A group with `ignoreParentGroups` stops the groups above it from acting.
// Alpha never blocks: a fully transparent graphic still takes the pointer.
#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/EventInterfaces.h"

class CanvasGroup final : public Component, public ICanvasRaycastFilter {
  GLASSFUL_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void Fields(FieldVisitor& v) override {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
  }

  bool IsRaycastLocationValid(Vector2) override { return blocksRaycasts; }

  // The alpha of every enabled group from `t` up, multiplied (up to one that ignores its
  // parents).
  static float AlphaAbove(const Transform* t);
  // False when an enabled group from `t` up is not interactable.
  static bool AllowsInteraction(const Transform* t);
};
