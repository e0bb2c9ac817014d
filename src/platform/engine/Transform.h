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
  virtual void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Changed();
  }
  // Sets one axis of the local position and keeps the others as they read now.
  virtual void SetLocalPositionAxis(float Vector3::*axis, float value) {
    Vector3 p = localPosition();
    p.*axis = value;
    SetLocalPosition(p);
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    Changed();
  }
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Changed();
  }

  // World values.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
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

  // While one is open, the world values read from transforms (matrices, rotations, scales,
  // rectangles) are worked out once and handed out again until a transform changes through
  // its setters. Only for code that changes transforms through setters alone: a field
  // written directly (an anchor, a size) is not seen. The physics sync runs inside one, so
  // the bodies that share parents do not each lay out the whole chain above them again.
  class CachedWorldValues {
   public:
    CachedWorldValues();
    ~CachedWorldValues();
    CachedWorldValues(const CachedWorldValues&) = delete;
    CachedWorldValues& operator=(const CachedWorldValues&) = delete;

   private:
    bool opened_;
  };

 protected:
  // What a RectTransform lays out from its parent's rectangle (null: the parent has none):
  // its local position, and its own rectangle for its children (false for a transform
  // without one). World matrices are built from these top down, each rectangle once.
  virtual Vector3 LocalPositionIn(const Rect* /*parentRect*/) const { return localPosition_; }
  virtual bool RectIn(const Rect* /*parentRect*/, Rect& /*out*/) const { return false; }

  // Drops what a CachedWorldValues scope holds for this transform and what hangs below it.
  void Changed();
  // What an open CachedWorldValues scope holds for this transform (null outside one).
  struct WorldCache {
    enum : unsigned { kMatrix = 1, kInverse = 2, kRotation = 4, kScale = 8, kRect = 16 };
    unsigned has = 0;
    Matrix4x4 matrix, inverse;
    Quaternion rotation;
    Vector3 scale;
    Rect rect;
  };
  WorldCache* Cache() const;

  bool isRect_ = false;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};

 private:
  friend class TransformStamp;
  Matrix4x4 ComputeLocalToWorld() const;
  mutable WorldCache cache_;
  mutable unsigned cacheEpoch_ = 0;  // the scope the cache belongs to
};
