#pragma once
// Cuts a convex polygon by every polygon of a ClipStack on the CPU (Sutherland–Hodgman),
// interpolating texture coordinates and colours at the new corners. The result is convex, so
// it can be fanned into triangles from its first corner.
//
// The clipper owns two scratch buffers that grow to the largest polygon seen and are reused:
// clipping allocates nothing in steady state.
#include <vector>

#include "platform/render/ClipStack.h"
#include "platform/render/RenderTypes.h"

namespace render {

class PolygonClipper {
 public:
  PolygonClipper();

  // Clips the convex polygon `in` of `count` corners (any winding). Returns the number of
  // corners left, 0 when nothing is left (fewer than 3 corners); they are at Result() until
  // the next call.
  int Clip(const RenderVertex* in, int count, const ClipStack& clip);
  const RenderVertex* Result() const { return result_->data(); }

 private:
  // Keeps the part of `src` on the inner side of the edge a→b, writing it to `dst`.
  static void ClipEdge(const std::vector<RenderVertex>& src, Vector2 a, Vector2 b, std::vector<RenderVertex>& dst);

  std::vector<RenderVertex> a_, b_;
  std::vector<RenderVertex>* result_ = &a_;
};

}  // namespace render
