/*
 * Stores an image's settings and works out its rectangle from the sprite's size. Both size methods
 * accept a missing sprite: SetNativeSize then changes nothing, and DrawnRect returns the whole
 * adjusted rectangle.
 */
#include "platform/ui/Image.h"

#include "platform/engine/Reflection.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RectTransform.h"

GLASSFUL_REGISTER_COMPONENT(Image)

void Image::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("sprite", sprite);
  v("imageType", type);  // "type" names the component in scene files
  v("preserveAspect", preserveAspect);
  v("fillCenter", fillCenter);
  v("fillMethod", fillMethod);
  v("fillOrigin", fillOrigin);
  v("fillAmount", fillAmount);
  v("fillClockwise", fillClockwise);
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  // With both anchors on one point, sizeDelta is the full size and not a difference from the
  // anchored span.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = sprite->size();
}

Rect Image::DrawnRect() const {
  const Rect r = GetPixelAdjustedRect();
  if (!preserveAspect || !sprite || type == Type::Sliced) return r;
  const Vector2 s = sprite->size();
  if (s.x <= 0 || s.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  const RectTransform* rt = rectTransform();
  const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
  const float spriteAspect = s.x / s.y;
  Rect out = r;
  // A square sprite in a 200 by 100 rectangle becomes 100 wide, and a pivot x of 0.5 moves it
  // right by 50.
  if (r.width / r.height > spriteAspect) {
    out.width = r.height * spriteAspect;
    out.x += (r.width - out.width) * pivot.x;
  } else {
    out.height = r.width / spriteAspect;
    out.y += (r.height - out.height) * pivot.y;
  }
  return out;
}
