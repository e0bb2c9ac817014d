/*
 * Exposes the base graphic's fields and `uvRect`, and can size the rectangle to the texture; the
 * texture itself is not a field, so code has to supply it.
 */
#include "platform/ui/RawImage.h"

#include "platform/engine/Reflection.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RectTransform.h"

GLASSFUL_REGISTER_COMPONENT(RawImage)

void RawImage::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("uvRect", uvRect);
}

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !texture) return;
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = Vector2{static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}
