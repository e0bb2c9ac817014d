#pragma once
// The masks a drawing is cut by: a stack of convex polygons in screen pixels. A mask pushes
// its (rotated) rectangle before its children draw and pops it after; anything drawn with the
// stack shows only where ALL polygons overlap, so nested masks intersect.
//
// The stack keeps its storage between frames: pushing and popping the same depth again
// allocates nothing.
#include <array>
#include <cstddef>
#include <vector>

#include "platform/engine/Math.h"

namespace render {

// A convex polygon, stored in one fixed winding whatever order it was given in. A polygon
// with (almost) no area hides everything.
struct ClipPolygon {
  static constexpr int kMaxPoints = 8;
  std::array<Vector2, kMaxPoints> points{};
  int count = 0;
  bool empty = false;  // no area: nothing passes

  // True when p is inside or on the edge.
  bool Contains(Vector2 p) const;
};

class ClipStack {
 public:
  // A rotated rectangle given by its four corners, in the quad order of RenderTypes.h (any
  // consistent winding works).
  void Push(const Vector2 corners[4]) { PushPolygon(corners, 4); }
  // A convex polygon of 3..ClipPolygon::kMaxPoints points; more are cut to the first
  // kMaxPoints (logged once), fewer than 3 make an empty mask.
  void PushPolygon(const Vector2* points, int count);
  // Removes the innermost polygon; a pop on an empty stack is ignored.
  void Pop();
  void Clear() { depth_ = 0; }

  std::size_t Depth() const { return depth_; }
  bool Empty() const { return depth_ == 0; }
  const ClipPolygon& operator[](std::size_t i) const { return polygons_[i]; }

  // True when p passes every polygon (e.g. for a raycast that must respect masks).
  bool Contains(Vector2 p) const;

  // A shared empty stack for drawings no mask cuts.
  static const ClipStack& None();

 private:
  std::vector<ClipPolygon> polygons_;  // [0, depth_) are live; the rest is kept storage
  std::size_t depth_ = 0;
};

}  // namespace render
