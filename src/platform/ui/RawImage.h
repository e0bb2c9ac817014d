#pragma once
// A picture from code rather than a sprite file: the camera's frames, or pixels a component
// makes. The owner fills a RawTexture (platform/render/RawTexture.h) and the drawing pass
// uploads it to the screen's device when it changed; same-sized updates reuse the texture,
// so a camera feed allocates nothing per frame. `uvRect` picks the part shown (x, y, width,
// height in 0..1 of the texture, y up from the bottom as the layout is). With no texture, or an
// empty one, it draws nothing.
#include <memory>

#include "platform/engine/Reflection.h"
#include "platform/render/RawTexture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectFieldCodec.h"

class RawImage : public Graphic {
  GLASSFUL_COMPONENT(RawImage)
 public:
  std::shared_ptr<RawTexture> texture;
  Rect uvRect{0, 0, 1, 1};

  void Fields(FieldVisitor& v) override;
  // Sizes the rectangle to the texture's pixel size.
  void SetNativeSize();
  void Draw(const CanvasDrawContext& context) override;
};
