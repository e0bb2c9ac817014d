#pragma once
// Position, rotation and scale in 3D relative to the parent, and the place in the hierarchy.
// The hierarchy itself (ownership of children, sibling order) is kept by the game objects;
// the transform is its spatial view.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Transform : public Component {
  GLASSFUL_COMPONENT(Transform)
 public:
  Transform() = default;

  // Local values; RectTransform derives its local position from anchors.
  virtual Vector3 localPosition() const { return localPosition_; }
  virtual void SetLocalPosition(Vector3 p) { localPosition_ = p; }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) { localRotation_ = q; }
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }

  // World values.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  Matrix4x4 localMatrix() const { return Matrix4x4::TRS(localPosition(), localRotation_, localScale_); }

  // A RectTransform (laid out in its parent's rectangle).
  bool IsRect() const { return isRect_; }

  // Hierarchy.
  Transform* parent() const;
  // Moves this object under `parent` (null: to its scene's roots). With
  // `worldPositionStays` the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform* Find(const std::string& name) const;  // direct child by name
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too

  void Fields(FieldVisitor& v) override;

 protected:
  // What a RectTransform lays out from its parent's rectangle (null: the parent has none):
  // its local position, and its own rectangle for its children (false for a transform
  // without one). World matrices are built from these top down, each rectangle once.
  virtual Vector3 LocalPositionIn(const Rect* /*parentRect*/) const { return localPosition_; }
  virtual bool RectIn(const Rect* /*parentRect*/, Rect& /*out*/) const { return false; }

  bool isRect_ = false;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
};
