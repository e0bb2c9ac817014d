#include "platform/physics2d/Collider2D.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/Reflection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics2d/PhysicsWorld.h"
#include "platform/physics2d/Rigidbody2D.h"

using physics2d::ColliderShape;
using physics2d::Pose2D;
using physics2d::PoseOf;
using physics2d::ShapeFrame;
using physics2d::FromB2;
using physics2d::ToB2;
namespace pd = physics2d::detail;

namespace {

// Shapes that differ by less than this (world units) are the same shape: transforms read
// back through their parents carry float noise that must not rebuild fixtures every step.
constexpr float kShapeTolerance = 1e-4f;

float NonNegative(float v) { return std::max(0.f, v); }

// Bit for bit: the same bits give the same shape, a NaN included.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

Collider2D::~Collider2D() {
  pd::ForgetPairsOf(this);  // a collider made later at the same address starts with none
  if (!body_ && !isActiveAndEnabled()) return;
  Detach();
  pd::RemoveCollider(*this);
}

void Collider2D::Fields(FieldVisitor& v) {
  v("isTrigger", isTrigger);
  v("offset", InRange(offset, -Vector2{kLargestLength, kLargestLength}, Vector2{kLargestLength, kLargestLength}));
  v("density", InRange(density, 0.f, 1e6f));
  v("friction", InRange(friction, 0.f, 1e6f));
  v("bounciness", InRange(bounciness, 0.f, 1e6f));
}

void Collider2D::OnEnable() {
  pd::EnsureStepHook();
  pd::AddCollider(*this);
  Attach();
}

void Collider2D::OnDisable() {
  Detach();
  pd::RemoveCollider(*this);
}

// ---- Attachment -------------------------------------------------------------------------

Rigidbody2D* Collider2D::FindRigidbody(const GameObject* from) {
  for (const GameObject* o = from; o; o = o->parentObject()) {
    if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->body_) return rb;
  }
  return nullptr;
}

// Enabled, and every object up the tree still active. While a parent is being switched off,
// its children's colliders are still enabled for a moment; they are on their way out.
bool Collider2D::ShouldBeInWorld() const {
  if (!isActiveAndEnabled()) return false;
  for (const GameObject* o = gameObject(); o; o = o->parentObject()) {
    if (!o->activeInHierarchy()) return false;
  }
  return true;
}

void Collider2D::Attach() {
  Rigidbody2D* rb = FindRigidbody(gameObject());
  if (body_ && rb == rigidbody_) return;
  Detach();
  rigidbody_ = rb;
  if (rb) {
    body_ = rb->body_;
  } else {
    ownBodyPose_ = PoseOf(*transform());
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(ownBodyPose_.position);
    def.angle = ownBodyPose_.angleDegrees * kDeg2Rad;
    ownBody_ = body_ = pd::World().CreateBody(&def);
  }
  BuildFixture(ShapeIn(FrameInBody()));
}

void Collider2D::Detach() {
  if (fixture_) body_->DestroyFixture(fixture_);
  fixture_ = nullptr;
  if (ownBody_) pd::World().DestroyBody(ownBody_);
  ownBody_ = body_ = nullptr;
  rigidbody_ = nullptr;
  builtShape_ = {};
  shapeKept_ = false;
  syncedStamp_.Clear();
}

void Collider2D::Forget() {
  fixture_ = nullptr;
  ownBody_ = body_ = nullptr;
  rigidbody_ = nullptr;
  builtShape_ = {};
  shapeKept_ = false;
  syncedStamp_.Clear();
}

// Local space -> the body's frame. On the body's own object only the scale is between them;
// on a child, its place relative to the body's object as well.
bool Collider2D::OnBodyObject() const { return rigidbody_ && rigidbody_->gameObject() == gameObject(); }

ShapeFrame Collider2D::FrameInBody() const {
  const Transform* t = transform();
  if (!rigidbody_ || OnBodyObject()) return ShapeFrame::Scale(t->lossyScale().xy());
  const Transform* bt = rigidbody_->transform();
  const Pose2D pose = PoseOf(*bt);
  const Matrix4x4 bodyToWorld = Matrix4x4::TRS(pose.position, Quaternion::AngleZ(pose.angleDegrees), Vector3::One());
  const Matrix4x4 m = bodyToWorld.InverseAffine() * t->localToWorldMatrix();
  return {m.at(0, 0), m.at(0, 1), m.at(1, 0), m.at(1, 1), {m.at(0, 3), m.at(1, 3)}};
}

void Collider2D::BuildFixture(const ColliderShape& shape) {
  builtShape_ = shape;
  shapeKept_ = false;
  if (fixture_) body_->DestroyFixture(fixture_);
  fixture_ = nullptr;
  b2CircleShape circle;
  b2PolygonShape polygon;
  std::string why;
  const b2Shape* b2shape = shape.Build(circle, polygon, why);
  if (!b2shape) {
    Log::Warning("The " + std::string(TypeName()) + " of \"" + name() + "\" is left out of the physics: " + why);
    return;
  }
  b2FixtureDef def;
  def.shape = b2shape;
  def.density = NonNegative(density);
  def.friction = NonNegative(friction);
  def.restitution = NonNegative(bounciness);
  def.isSensor = isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixture_ = body_->CreateFixture(&def);
  extent_ = physics2d::ExtentOf(*b2shape);
  if (body_->GetType() == b2_staticBody) pd::WakeBodiesTouching(*body_);
}

// ---- Before each step -------------------------------------------------------------------

void Collider2D::SyncBeforeStep() {
  if (!body_) return;
  // The pose and the frame come from the transforms alone: unchanged values, the same ones.
  // A collider on its body's own object moves with it every step, and its frame is only the
  // scale, cheaper to read than to check.
  if (OnBodyObject()) {
    syncedFrame_ = FrameInBody();
  } else if (!syncedStamp_.Matches(*transform())) {
    if (ownBody_) {
      const Pose2D pose = PoseOf(*transform());
      if (pose != ownBodyPose_) {
        ownBodyPose_ = pose;
        ownBody_->SetTransform(ToB2(pose.position), pose.angleDegrees * kDeg2Rad);
        pd::WakeBodiesTouching(*ownBody_);
      }
    }
    syncedFrame_ = FrameInBody();
    syncedStamp_.Take(*transform());
  }
  GeometryFields geometry;
  ReadGeometry(geometry);
  const bool sameInputs = shapeKept_ && SameBits(syncedFrame_, keptFrame_) && SameBits(offset, keptOffset_) &&
                          geometry.SameAs(keptGeometry_);
  if (!sameInputs) {
    const ColliderShape shape = ShapeIn(syncedFrame_);
    if (!shape.NearlyEquals(builtShape_, kShapeTolerance)) {
      BuildFixture(shape);
      return;
    }
    shapeKept_ = true;
    keptFrame_ = syncedFrame_;
    keptOffset_ = offset;
    keptGeometry_ = geometry;
  }
  SyncMaterial();
}

bool Collider2D::GeometryFields::SameAs(const GeometryFields& o) const {
  if (count != o.count) return false;
  const size_t used = static_cast<size_t>(std::clamp(count, 0, physics2d::ColliderShape::kMaxVertices));
  return std::memcmp(values.data(), o.values.data(), used * sizeof(Vector2)) == 0;
}

void Collider2D::Refilter() {
  if (fixture_) fixture_->Refilter();
}

void Collider2D::WakeBody() {
  if (body_ && body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

void Collider2D::SyncMaterial() {
  if (!fixture_) return;
  if (fixture_->IsSensor() != isTrigger) fixture_->SetSensor(isTrigger);
  if (fixture_->GetFriction() != NonNegative(friction)) fixture_->SetFriction(NonNegative(friction));
  if (fixture_->GetRestitution() != NonNegative(bounciness)) fixture_->SetRestitution(NonNegative(bounciness));
  if (fixture_->GetDensity() != NonNegative(density)) {
    fixture_->SetDensity(NonNegative(density));
    body_->ResetMassData();
  }
}

// ---- Queries and streams ----------------------------------------------------------------

Rect Collider2D::bounds() const {
  if (!fixture_) return {};
  b2AABB box;
  fixture_->GetShape()->ComputeAABB(&box, body_->GetTransform(), 0);
  // Box2D pads polygons with a thin skin; the collider's own outline is what is asked for.
  const float skin = fixture_->GetType() == b2Shape::e_polygon ? fixture_->GetShape()->m_radius : 0.f;
  return {box.lowerBound.x + skin, box.lowerBound.y + skin, box.upperBound.x - box.lowerBound.x - 2 * skin,
          box.upperBound.y - box.lowerBound.y - 2 * skin};
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const { return fixture_ && fixture_->TestPoint(ToB2(worldPoint)); }

rx::Observable<Collider2D*> Collider2D::OnTriggerEnterAsObservable() {
  if (!triggerEntered_) triggerEntered_ = std::make_unique<rx::Subject<Collider2D*>>();
  return triggerEntered_->AsObservable();
}

rx::Observable<Collision2D> Collider2D::OnCollisionEnterAsObservable() {
  if (!collisionEntered_) collisionEntered_ = std::make_unique<rx::Subject<Collision2D>>();
  return collisionEntered_->AsObservable();
}

void Collider2D::NotifyTrigger(Collider2D* other) {
  if (triggerEntered_) triggerEntered_->OnNext(other);
}

void Collider2D::NotifyCollision(const Collision2D& collision) {
  if (collisionEntered_) collisionEntered_->OnNext(collision);
}
