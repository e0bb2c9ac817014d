#include "kit/ui/CustomShapeButton.h"

#include <cmath>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/ScreenPoints.h"

GLASSFUL_REGISTER_COMPONENT(CustomShapeButton)

namespace {

// One axis of a nine-patch: the borders keep their size, the middle stretches.
float SlicedAxis(float p, float start, float length, float lowBorder, float highBorder, float extent) {
  if (p < lowBorder) return start + p;
  if (p > extent - highBorder) return start + length - (extent - p);
  const float stretched = extent - lowBorder - highBorder;
  const float middle = length - lowBorder - highBorder;
  // A rectangle no wider than its borders has no middle to stretch.
  const float along = stretched > 0 ? (p - lowBorder) / stretched : 0.f;
  return lowBorder + start + along * middle;
}

}  // namespace

void CustomShapeButton::Start() {
  _image = GetComponent<Image>();
  // Read the pixels now rather than at the first touch; a failure is reported at the test.
  if (_image && _image->sprite && !_image->sprite->pixelsKept()) {
    std::string ignored;
    _image->sprite->KeepPixels(ignored);
  }
}

Vector2 CustomShapeButton::TexelAt(const Sprite& sprite, Image::Type type, Vector2 local, Vector2 size) {
  const Rect r = sprite.textureRect();
  if (type == Image::Type::Sliced) {
    const Vector4 b = sprite.border();  // left, bottom, right, top
    return {SlicedAxis(local.x, r.x, r.width, b.x, b.z, size.x), SlicedAxis(local.y, r.y, r.height, b.y, b.w, size.y)};
  }
  return {size.x > 0 ? r.x + local.x * r.width / size.x : r.x, size.y > 0 ? r.y + local.y * r.height / size.y : r.y};
}

bool CustomShapeButton::GiveUp(const std::string& why) {
  Log::Error(
      "Mask texture not readable, set your sprite to Texture Type 'Advanced' and check 'Read/Write Enabled'\n" +
      why);
  gaveUp_ = true;
  Object::Destroy(this);
  return false;
}

bool CustomShapeButton::IsRaycastLocationValid(Vector2 sp) {
  // Removal waits for the end of the frame; until then the whole rectangle counts.
  if (gaveUp_) return true;
  if (!_image) _image = GetComponent<Image>();
  // An image without a sprite draws its whole rectangle, so all of it takes the pointer.
  if (!_image || !_image->sprite) return true;
  _sprite = _image->sprite;
  if (!_sprite->pixelsKept()) {
    std::string error;
    if (!_sprite->KeepPixels(error)) return GiveUp(error);
  }

  const RectTransform* rt = _image->rectTransform();
  Vector2 local;
  if (!rt || !ScreenPoints::ScreenPointToLocalPointInRectangle(rt, sp, local)) return false;
  const Rect rect = rt->rect();
  local.x += rt->pivot.x * rect.width;
  local.y += rt->pivot.y * rect.height;

  Vector2 texel = TexelAt(*_sprite, _image->type, local, {rect.width, rect.height});
  // The kept copy is at the natural size; a sprite whose file is another size is scaled to it.
  const Rect tr = _sprite->textureRect();
  const PixelCount kept = _sprite->pixelCount();
  if (tr.width > 0 && tr.height > 0) {
    texel.x *= static_cast<float>(kept.width) / tr.width;
    texel.y *= static_cast<float>(kept.height) / tr.height;
  }
  float alpha = 0;
  _sprite->ReadTexelAlpha(static_cast<int>(std::floor(texel.x)), static_cast<int>(std::floor(texel.y)), alpha);
  return alpha > 0;
}
