#pragma once
// The part of a picture that shows: the convex hull of its texels that are not wholly clear,
// taken a band of kBand rows at a time so that it stays a polygon of few corners. A round fruit or
// a tapered glass drawn as its hull instead of its whole rectangle leaves the clear corners
// out, which a GPU would blend for nothing (its fill rate is what a phone runs short of).
//
// The hull holds every texel that is not wholly clear, so the picture drawn by it is the
// picture drawn whole.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace render {

struct ShownHull {
  static constexpr int kBand = 16;  // rows of texels
  // Drawing by the hull must leave out at least this share of the rectangle to be worth it.
  static constexpr float kLeastSaving = 0.15f;

  // The hull's corners in texture coordinates (0..1, v down), clockwise on the screen; empty
  // when it would leave out too little (or the picture is wholly clear). `rgba` holds
  // `height` rows of `width` texels, `pitch` bytes apart.
  static std::vector<Vector2> Of(const std::uint8_t* rgba, int width, int height, int pitch);
};

}  // namespace render
