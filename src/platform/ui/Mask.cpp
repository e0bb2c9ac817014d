/*
 * Lets a mask refuse pointer hits outside its rectangle.
 */
#include "platform/ui/Mask.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/ScreenPoints.h"

GLASSFUL_REGISTER_COMPONENT(Mask)

RectTransform* Mask::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Mask::IsRaycastLocationValid(Vector2 screenPoint) {
  // The filter walk checks only `enabled`, so a mask on an inactive object is let through here.
  if (!isActiveAndEnabled()) return true;
  return ScreenPoints::RectangleContainsScreenPoint(rectTransform(), screenPoint);
}
