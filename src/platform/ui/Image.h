#pragma once
// A sprite on the canvas, drawn simple (stretched over the rectangle), sliced (nine-patch:
// corners keep their size, edges and centre stretch) or filled (only `fillAmount` of it,
// horizontally, vertically or as a radial sweep). Without a sprite it fills its rectangle
// with its colour. One sprite pixel is one canvas unit; on screen the sprite is rasterised at
// the canvas scale, so it stays sharp.
#include "platform/ui/Graphic.h"
#include "platform/ui/NamedEnumCodec.h"
#include "platform/ui/Sprite.h"

class Image : public Graphic {
  GLASSFUL_COMPONENT(Image)
 public:
  enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
  // The values of `fillOrigin`, by method.
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };
  enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  SpriteRef sprite;
  Type type = Type::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;  // sliced: draw the centre cell
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;

  void Fields(FieldVisitor& v) override;

  // Sizes the rectangle to the sprite's natural size (anchors collapse to their minimum).
  void SetNativeSize();
  bool hasBorder() const { return sprite && sprite->hasBorder(); }
  // The part of the rectangle a simple or filled image covers: all of it, or with preserveAspect the
  // largest part with the sprite's aspect, placed by the pivot.
  Rect DrawnRect() const;

  void Draw(const CanvasDrawContext& context) override;

  // The picture an image of `sprite` draws over `corners` (screen pixels) at `canvasScale`: a
  // nine-slice at the canvas scale, anything else rasterised at the size it covers (or at the
  // canvas scale when it is drawn nearly that size). Loaded on first use and kept by the
  // sprite, so asking ahead of the first drawing spares that frame the work.
  static const render::Texture* PictureOver(Sprite& sprite, bool sliced, render::Device& device, float canvasScale,
                                            const Vector2 corners[4]);
};

GLASSFUL_NAMED_ENUM(Image::Type, {"Simple", 0}, {"Sliced", 1}, {"Filled", 3})
GLASSFUL_NAMED_ENUM(Image::FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 4})
