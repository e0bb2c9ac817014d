#pragma once
// Cuts everything below it to its own rectangle, rotated and scaled as it is. Nested masks
// intersect. The mask's own graphic (if any) draws only with `showMaskGraphic`; it still takes
// the pointer either way. A point outside the rectangle does not hit anything below it.
#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/EventInterfaces.h"

class RectTransform;

class Mask : public Component, public ICanvasRaycastFilter {
  GLASSFUL_COMPONENT(Mask)
 public:
  bool showMaskGraphic = true;

  void Fields(FieldVisitor& v) override { v("showMaskGraphic", showMaskGraphic); }
  bool IsRaycastLocationValid(Vector2 screenPoint) override;
  RectTransform* rectTransform() const;
};
