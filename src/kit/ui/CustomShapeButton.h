#pragma once
// Lets an image take the pointer only where its sprite is not fully transparent, for simple
// and sliced (nine-patch) images. It is a raycast hit filter: the event system asks it about
// every screen point that lies over the object's rectangle.
//
// The sprite's pixels are kept on the CPU (Sprite::KeepPixels) the first time they are
// needed. A sprite whose pixels cannot be read ends the filter for good: the error is logged,
// this component removes itself and the image takes the pointer over its whole rectangle.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

class CustomShapeButton : public Component, public ICanvasRaycastFilter {
  GLASSFUL_COMPONENT(CustomShapeButton)
 public:
  void Start() override;

  // `sp` is a screen point (pixels, top-left origin). The canvas camera looks straight down
  // the world's z axis, so no camera is needed to bring it into the rectangle.
  bool IsRaycastLocationValid(Vector2 sp) override;

  // The texel of a sprite that a point of the image's rectangle shows: `local` is measured
  // from the rectangle's lower-left corner, `size` is the rectangle's width and height.
  static Vector2 TexelAt(const Sprite& sprite, Image::Type type, Vector2 local, Vector2 size);

 private:
  bool GiveUp(const std::string& why);

  Ref<Image> _image;
  SpriteRef _sprite;
  bool gaveUp_ = false;
};
