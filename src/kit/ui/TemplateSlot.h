#pragma once
// A place in a scene where an authored template is copied when the scene wakes, so that
// several scenes share one panel (the offer popup, for one) instead of each keeping its own
// copy of the layout:
//
//     { "name": "PopupSlot", "rect": true,
//       "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
//       "components": [{"type": "TemplateSlot", "source": "template:ads_popup"}] }
//
// The copy goes under the slot's object with its own layout and active flag; an inactive
// template stays asleep until something activates the copy.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"

class TemplateSlot : public Component {
  GLASSFUL_COMPONENT(TemplateSlot)
 public:
  Ref<GameObject> source;  // the template to copy

  void Fields(FieldVisitor& v) override { v("source", source); }
  void Awake() override;

  GameObject* copy() const { return copy_.Get(); }

 private:
  Ref<GameObject> copy_;
};
