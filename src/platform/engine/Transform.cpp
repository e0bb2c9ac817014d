/*
 * Derives world position, rotation and scale from the local values by walking up the parents, and
 * edits the hierarchy by detaching and attaching objects through ObjectTree. Inside a
 * CachedWorldValues scope, matrices, rotations and scales are kept per transform and stamped with
 * a global number. Setters call Changed, which makes the affected stamps stale. Code that writes a
 * local field directly has to call Changed itself before world values are read in such a scope.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/Reflection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/ObjectTree.h"
#include "platform/engine/Scene.h"

namespace {

// The open CachedWorldValues scope (0: none). Every scope, and every change of a transform
// with children inside one, takes a new number, so nothing cached before it is taken up.
std::uint64_t g_cacheEpoch = 0;
// Not reset when a scope closes, so stamps left by an earlier scope don't match a later one.
std::uint64_t g_lastEpoch = 0;

}  // namespace

// A nested scope finds a number already set, shares it, and leaves it in place when it ends; only
// the scope that set it clears it.
Transform::CachedWorldValues::CachedWorldValues() : opened_(g_cacheEpoch == 0) {
  if (opened_) g_cacheEpoch = ++g_lastEpoch;
}

Transform::CachedWorldValues::~CachedWorldValues() {
  if (opened_) g_cacheEpoch = 0;
}

// Stale values are dropped on the next access: a stamp that differs from the current number clears
// all the flags, so opening a scope needs no walk over the transforms.
Transform::WorldCache* Transform::Cache() const {
  if (g_cacheEpoch == 0) return nullptr;
  if (cacheEpoch_ != g_cacheEpoch) {
    cacheEpoch_ = g_cacheEpoch;
    cache_.has = 0;
  }
  return &cache_;
}

// A new number makes every transform's cache stale, which costs less than finding the descendants.
// A leaf affects nobody else, so it resets just its own stamp to 0, a number no open scope has.
void Transform::Changed() {
  if (g_cacheEpoch == 0) return;
  const GameObject* self = gameObject();
  if (self && !self->children().empty()) {
    g_cacheEpoch = ++g_lastEpoch;  // everything below depends on it
  } else {
    cacheEpoch_ = 0;
  }
}

Matrix4x4 Transform::localToWorldMatrix() const {
  WorldCache* c = Cache();
  if (!c) return ComputeLocalToWorld();
  if (!(c->has & WorldCache::kMatrix)) {
    c->matrix = ComputeLocalToWorld();
    c->has |= WorldCache::kMatrix;
  }
  return c->matrix;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
  WorldCache* c = Cache();
  if (!c) return localToWorldMatrix().InverseAffine();
  if (!(c->has & WorldCache::kInverse)) {
    c->inverse = localToWorldMatrix().InverseAffine();
    c->has |= WorldCache::kInverse;
  }
  return c->inverse;
}

Matrix4x4 Transform::ComputeLocalToWorld() const {
  // Rectangles depend on every rectangle above them; walking the chain once from the root
  // lays each out once instead of once per level below it. The products are taken in the
  // same order as parent-by-parent, so the result is the same to the last bit.
  constexpr int kMaxDepth = 64;
  const Transform* chain[kMaxDepth];
  int depth = 0;
  for (const Transform* t = this; t; t = t->parent()) {
    // The arrays hold 64 levels. A deeper chain is multiplied parent by parent instead, which
    // needs no fixed storage.
    if (depth == kMaxDepth) {
      Matrix4x4 m = localMatrix();
      for (Transform* p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
      return m;
    }
    chain[depth++] = t;
  }
  Rect rects[kMaxDepth];
  bool hasRect[kMaxDepth];
  // chain[0] is this transform and the last entry is the root, so counting down has the parent's
  // rectangle ready before its child needs it.
  for (int i = depth - 1; i >= 0; --i) {
    const bool parentHas = i + 1 < depth && hasRect[i + 1];
    hasRect[i] = chain[i]->RectIn(parentHas ? &rects[i + 1] : nullptr, rects[i]);
  }
  auto local = [&](int i) {
    const bool parentHas = i + 1 < depth && hasRect[i + 1];
    const Transform* t = chain[i];
    return Matrix4x4::TRS(t->LocalPositionIn(parentHas ? &rects[i + 1] : nullptr), t->localRotation_, t->localScale_);
  };
  Matrix4x4 m = local(0);
  // Each ancestor multiplies from the left, so a point passes through the nearest transform first
  // and the root last.
  for (int i = 1; i < depth; ++i) m = local(i) * m;
  return m;
}

Vector3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
  WorldCache* c = Cache();
  if (c && (c->has & WorldCache::kRotation)) return c->rotation;
  Quaternion q = localRotation_;
  for (Transform* p = parent(); p; p = p->parent()) q = p->localRotation_ * q;
  if (c) {
    c->rotation = q;
    c->has |= WorldCache::kRotation;
  }
  return q;
}

void Transform::SetRotation(Quaternion world) {
  Transform* p = parent();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRotation_ = p ? p->rotation().Inverse() * world : world;
  Changed();
}

Vector3 Transform::lossyScale() const {
  WorldCache* c = Cache();
  if (c && (c->has & WorldCache::kScale)) return c->scale;
  Vector3 s = localScale_;
  // Multiplies axis by axis and ignores rotations in between: scales (2,1,1) and (3,1,1) give
  // (6,1,1).
  for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale_);
  if (c) {
    c->scale = s;
    c->has |= WorldCache::kScale;
  }
  return s;
}

Transform* Transform::parent() const {
  GameObject* p = gameObject() ? gameObject()->parentObject() : nullptr;
  return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* self = gameObject();
  if (newParent == parent()) return;
  if (newParent && newParent->IsChildOf(this)) return;  // a cycle would orphan the subtree
  // Read before Detach, since all three depend on the old parents.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  // Also saved before Detach; with a null newParent the object returns to the roots of this scene.
  Scene* scene = self->scene();
  auto owned = ObjectTree::Detach(*self);
  ObjectTree::Attach(std::move(owned), newParent ? newParent->gameObject() : nullptr, scene);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vector3 ps = newParent ? newParent->lossyScale() : Vector3::One();
    // World scale 2 under a parent scale of 4 gives 0.5. A parent axis of 0 can't be divided out,
    // so the world value is stored as the local one.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  // Needed even when world values aren't kept, because the new parent alone changes them; it also
  // covers the direct write to localScale_.
  Changed();
  // Comes last so that whatever the refresh wakes sees the final placement.
  Lifecycle::Refresh(*self);
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& c = gameObject()->children();
  if (index < 0 || static_cast<size_t>(index) >= c.size()) return nullptr;
  return c[static_cast<size_t>(index)]->transform();
}

// The object needs a parent or a scene. The result refers to the live list, so don't hold it
// across a Detach or Attach.
static const std::vector<std::unique_ptr<GameObject>>& SiblingList(const GameObject& self) {
  return self.parentObject() ? self.parentObject()->children() : self.scene()->roots();
}

int Transform::GetSiblingIndex() const {
  const auto& list = SiblingList(*gameObject());
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == gameObject()) return static_cast<int>(i);
  }
  // An object not found in its list also reports 0.
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* self = gameObject();
  GameObject* p = self->parentObject();
  Scene* scene = self->scene();
  // The index counts the siblings left after the detach: in A, B, C, moving A to 1 gives B, A, C.
  auto owned = ObjectTree::Detach(*self);
  ObjectTree::Attach(std::move(owned), p, scene, std::max(0, index));
}

// The size still includes this object: among three siblings Attach receives 3 while two remain, so
// it has to accept an index past the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList(*gameObject()).size())); }

Transform* Transform::Find(const std::string& childName) const {
  for (const auto& c : gameObject()->children()) {
    // Compares the whole name and takes the first match in sibling order; a path such as "A/B" is
    // not split.
    if (c->name == childName) return c->transform();
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent()) {
    if (t == ancestor) return true;
  }
  return false;
}

// Hands out the stored fields, not the setters, so a visitor that writes them doesn't trigger
// Changed.
void Transform::Fields(FieldVisitor& v) {
  v("localPosition", localPosition_);
  v("localRotation", localRotation_);
  v("localScale", localScale_);
}
