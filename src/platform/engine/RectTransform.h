#pragma once
// A transform laid out inside its parent's rectangle: anchors (fractions of the parent's
// rectangle), a pivot (fraction of its own), an anchored position (the pivot's offset from
// the anchor point) and a size delta (its size minus the anchors' span).
#include "platform/engine/Transform.h"

class RectTransform : public Transform {
  GLASSFUL_COMPONENT(RectTransform)
 public:
  RectTransform() { isRect_ = true; }

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100, 100};

  // Local position = anchor point in the parent's rectangle + anchored position (z kept).
  Vector3 localPosition() const override;
  void SetLocalPosition(Vector3 p) override;
  // The same as reading the local position and writing it back with one axis changed, with
  // the parent's rectangle laid out once for both.
  void SetLocalPositionAxis(float Vector3::*axis, float value) override;

  // The rectangle in local space (the pivot is the origin).
  Rect rect() const;
  Vector2 size() const { return Vector2{rect().width, rect().height}; }
  void SetSizeWithCurrentAnchors(bool horizontal, float size);
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 out[4]) const;

  void Fields(FieldVisitor& v) override;

 protected:
  Vector3 LocalPositionIn(const Rect* parentRect) const override;
  bool RectIn(const Rect* parentRect, Rect& out) const override;

 private:
  Rect ParentRect() const;
  Vector2 AnchorReference(const Rect& parentRect) const;
  Rect RectWithin(const Rect& parentRect) const;
};
