#pragma once
// Shapes built on Device::DrawPolygon: nine-slice and filled pictures. Like DrawQuad they
// take the four corners of the picture in screen pixels (bottom-left, top-left, top-right,
// bottom-right; see RenderTypes.h), so they rotate and scale freely, and every piece is cut
// by the ClipStack.
#include "platform/engine/Math.h"
#include "platform/render/ClipStack.h"
#include "platform/render/Device.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"

namespace render {

// A nine-slice picture. `border` holds the slice lines in the texture's NATURAL pixels, in the
// order x = left, y = bottom, z = right, w = top (as sprites keep them). On screen a border is
// border × `borderScale` pixels wide (the canvas's reference-pixels-to-screen scale); corners
// keep that size, edges stretch along one axis, the centre along both. When the quad is
// smaller than its two opposite borders, both shrink in proportion so they meet. A null
// texture fills the quad with `tint`. `fillCenter` false leaves the middle cell out.
void DrawSliced(Device& device, const Texture* texture, const Vector2 corners[4], Vector4 border, float borderScale,
                Color tint, const ClipStack& clip = ClipStack::None(), bool fillCenter = true);

enum class FillMethod { Horizontal, Vertical, Radial360 };

// The fill origins, by method (the numbers are what scene data stores).
enum class FillOriginHorizontal { Left = 0, Right = 1 };
enum class FillOriginVertical { Bottom = 0, Top = 1 };
enum class FillOrigin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

struct FillSpec {
  FillMethod method = FillMethod::Horizontal;
  float amount = 1;    // 0..1 of the picture shown
  int origin = 0;      // one of the origin enums above, for `method`
  bool clockwise = true;  // Radial360 only: the direction the fill sweeps from its origin
};

// A partly shown picture: for Horizontal the part [0, amount] of the width from the origin
// side, for Vertical the same of the height, for Radial360 the sector of amount × 360° around
// the centre starting at the origin side's middle. Texture coordinates follow the visible
// part, so the picture does not stretch.
void DrawFilled(Device& device, const Texture* texture, const Vector2 corners[4], const UvRect& uv, Color tint,
                const FillSpec& fill, const ClipStack& clip = ClipStack::None());

}  // namespace render
