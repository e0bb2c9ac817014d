/*
 * Keeps the local values of a transform and of the parents above it, and later tells by their bits
 * whether the chain still holds the same ones. Take and Matches both walk from the transform
 * upward, so each level meets its own entry. Read and Same have to cover the same values, or a
 * change goes unseen.
 */
#include "platform/engine/TransformStamp.h"

#include <cstring>

#include "platform/engine/RectTransform.h"

namespace {

// Bit for bit: the same bits give the same results, a NaN included.
template <class T>
bool SameBits(const T& a, const T& b) {
  // Unlike ==, this tells 0 from -0.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void TransformStamp::Read(const Transform& t, Local& out) {
  out.position = t.localPosition_;
  out.rotation = t.localRotation_;
  out.scale = t.localScale_;
  out.rect = t.IsRect();
  if (!out.rect) return;
  const auto& r = static_cast<const RectTransform&>(t);
  out.anchorMin = r.anchorMin;
  out.anchorMax = r.anchorMax;
  out.pivot = r.pivot;
  out.anchoredPosition = r.anchoredPosition;
  out.sizeDelta = r.sizeDelta;
}

bool TransformStamp::Same(const Transform& t, const Local& l) {
  if (!SameBits(t.localPosition_, l.position) || !SameBits(t.localRotation_, l.rotation) ||
      !SameBits(t.localScale_, l.scale) || t.IsRect() != l.rect) {
    return false;
  }
  if (!l.rect) return true;
  const auto& r = static_cast<const RectTransform&>(t);
  return SameBits(r.anchoredPosition, l.anchoredPosition) && SameBits(r.sizeDelta, l.sizeDelta) &&
         SameBits(r.anchorMin, l.anchorMin) && SameBits(r.anchorMax, l.anchorMax) && SameBits(r.pivot, l.pivot);
}

void TransformStamp::Take(const Transform& t) {
  depth_ = 0;
  for (const Transform* level = &t; level; level = level->parent()) {
    // A ninth level empties the stamp, since a partial record would miss changes higher up.
    if (depth_ == kMaxDepth) {
      depth_ = 0;
      return;
    }
    Read(*level, levels_[depth_++]);
  }
}

bool TransformStamp::Matches(const Transform& t) const {
  if (depth_ == 0) return false;
  int i = 0;
  for (const Transform* level = &t; level; level = level->parent(), ++i) {
    if (i == depth_ || !Same(*level, levels_[i])) return false;
  }
  // Two levels now against three recorded leave i at 2, so a shortened chain fails.
  return i == depth_;
}
