/*
 * Works out a rectangle's position and size from its parent's rectangle when asked. Anchors,
 * pivot, anchoredPosition and sizeDelta are the stored state, and the setters solve the same
 * equations backwards before calling Changed. ParentRect asks the parent for its rect(), so a
 * nested rectangle depends on its whole run of rectangle ancestors.
 */
#include "platform/engine/RectTransform.h"
#include "platform/engine/Reflection.h"

Rect RectTransform::ParentRect() const {
  const Transform* p = parent();
  if (p && p->IsRect()) return static_cast<const RectTransform*>(p)->rect();
  return Rect{};  // a root rectangle lays out around its own pivot
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
  const Vector2 prSize{pr.width, pr.height};
  // The point in the parent's rectangle that the pivot sits on when anchoredPosition is 0.
  const Vector2 anchorAtPivot = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
  // With a parent from x = -100 and 200 wide, anchors 0 to 1 and pivot 0.25, the reference is -100
  // + 200 * 0.25 = -50.
  return Vector2{pr.x, pr.y} + Vector2::Scale(prSize, anchorAtPivot);
}

Vector3 RectTransform::localPosition() const { return LocalPositionIn(nullptr); }

// A null parentRect means the parent's rectangle is looked up here; a caller that already has it
// can pass it in and save that work.
Vector3 RectTransform::LocalPositionIn(const Rect* parentRect) const {
  const Vector2 p = AnchorReference(parentRect ? *parentRect : ParentRect()) + anchoredPosition;
  return {p.x, p.y, localPosition_.z};
}

bool RectTransform::RectIn(const Rect* parentRect, Rect& out) const {
  out = RectWithin(parentRect ? *parentRect : ParentRect());
  return true;
}

void RectTransform::SetLocalPosition(Vector3 p) {
  // The inverse of LocalPositionIn, so reading the position afterwards gives p back, apart from
  // rounding.
  anchoredPosition = Vector2{p.x, p.y} - AnchorReference(ParentRect());
  localPosition_.z = p.z;
  Changed();
}

void RectTransform::SetLocalPositionAxis(float Vector3::*axis, float value) {
  const Vector2 reference = AnchorReference(ParentRect());
  const Vector2 at = reference + anchoredPosition;
  Vector3 p{at.x, at.y, localPosition_.z};
  p.*axis = value;
  anchoredPosition = Vector2{p.x, p.y} - reference;
  localPosition_.z = p.z;
  Changed();
}

Rect RectTransform::rect() const {
  WorldCache* c = Cache();
  if (!c) return RectWithin(ParentRect());
  // The kRect bit says whether the cached rectangle is filled in; without a cache the layout is
  // worked out on each call.
  if (!(c->has & WorldCache::kRect)) {
    c->rect = RectWithin(ParentRect());
    c->has |= WorldCache::kRect;
  }
  return c->rect;
}

Rect RectTransform::RectWithin(const Rect& pr) const {
  // A parent 200 wide with anchors 0 to 1 and sizeDelta.x of -20 gives 180, and pivot 0.5 then
  // puts the left edge at -90. When both anchors are equal, sizeDelta is the size itself.
  const float w = pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  const float h = pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  return Rect{-pivot.x * w, -pivot.y * h, w, h};
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
  const Rect pr = ParentRect();
  if (horizontal) {
    // Solves the width formula of RectWithin for sizeDelta: a size of 180 across a full span of
    // 200 stores -20.
    sizeDelta.x = size - pr.width * (anchorMax.x - anchorMin.x);
  } else {
    sizeDelta.y = size - pr.height * (anchorMax.y - anchorMin.y);
  }
  Changed();
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  const Rect r = rect();
  const Matrix4x4 m = localToWorldMatrix();
  out[0] = m.MultiplyPoint({r.x, r.y, 0});
  out[1] = m.MultiplyPoint({r.x, r.y + r.height, 0});
  out[2] = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
  out[3] = m.MultiplyPoint({r.x + r.width, r.y, 0});
}

// Local x and y are not listed because they follow from anchoredPosition and the parent; only z
// has to be stored.
void RectTransform::Fields(FieldVisitor& v) {
  v("positionZ", localPosition_.z);
  v("localRotation", localRotation_);
  v("localScale", localScale_);
  v("anchorMin", anchorMin);
  v("anchorMax", anchorMax);
  v("pivot", pivot);
  v("anchoredPosition", anchoredPosition);
  v("sizeDelta", sizeDelta);
}
