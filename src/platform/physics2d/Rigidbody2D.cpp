/*
 * Ties a component to a Box2D body and keeps the object's transform and the body's pose in
 * agreement. Enabling creates the body and then draws in colliders; disabling takes them off and
 * saves the velocities before the body goes. Around a step, PushTransform and BeginMove carry
 * changes into the body, EndMove and PullTransform bring the result back, and RememberPose records
 * the baseline that both directions compare against. Settings live in the component's own fields,
 * so they outlast the body.
 */
#include "platform/physics2d/Rigidbody2D.h"

#include <vector>

#include "platform/engine/Reflection.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PhysicsWorld.h"

using physics2d::Pose2D;
using physics2d::PoseOf;
using physics2d::FromB2;
using physics2d::ToB2;
namespace pd = physics2d::detail;

GLASSFUL_REGISTER_COMPONENT(Rigidbody2D)

namespace {

b2BodyType BodyTypeOf(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (!body_) return;
  ReleaseColliders(false);  // the tree is being torn down: nobody to hand them to
  DestroyBody();
}

void Rigidbody2D::Fields(FieldVisitor& v) {
  v("bodyType", bodyType_);
  v("simulated", simulated_);
  v("gravityScale", InRange(gravityScale_, -1e6f, 1e6f));
  v("drag", InRange(drag_, 0.f, 1e6f));
  v("angularDrag", InRange(angularDrag_, 0.f, 1e6f));
  v("freezeRotation", freezeRotation_);
}

// The body has to exist before AdoptColliders: FindRigidbody passes over a Rigidbody2D whose body_
// is null, so no collider would resolve to this one.
void Rigidbody2D::OnEnable() {
  pd::EnsureStepHook();
  CreateBody();
  AdoptColliders();
}

void Rigidbody2D::OnDisable() {
  if (!body_) return;
  ReleaseColliders(true);
  DestroyBody();
}

void Rigidbody2D::CreateBody() {
  if (body_) return;
  const Pose2D pose = PoseOf(*transform());
  b2BodyDef def;
  def.type = BodyTypeOf(bodyType_);
  def.position = ToB2(pose.position);
  def.angle = pose.angleDegrees * kDeg2Rad;
  def.linearVelocity = ToB2(velocity_);
  def.angularVelocity = angularVelocity_ * kDeg2Rad;
  def.gravityScale = gravityScale_;
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.fixedRotation = freezeRotation_;
  def.enabled = simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = pd::World().CreateBody(&def);
  pd::AddBody(*this);
  RememberPose();
}

// Copies the live velocities into the fields first, since steps may have changed them after they
// were set; the next CreateBody starts from them.
void Rigidbody2D::DestroyBody() {
  if (!body_) return;
  velocity_ = FromB2(body_->GetLinearVelocity());
  angularVelocity_ = body_->GetAngularVelocity() * kRad2Deg;
  pd::RemoveBody(*this);
  pd::World().DestroyBody(body_);
  body_ = nullptr;
  moving_ = false;
}

void Rigidbody2D::Forget() {
  body_ = nullptr;
  moving_ = false;
}

// Colliders already live below this object that belonged to a farther body (or none) move
// onto this one.
void Rigidbody2D::AdoptColliders() {
  for (Collider2D* c : pd::Colliders()) {
    if (c->ShouldBeInWorld() && Collider2D::FindRigidbody(c->gameObject()) == this) c->Attach();
  }
}

// Takes this body's colliders off it; with `rehome` those that stay live go to the next
// body up the tree, or become static.
void Rigidbody2D::ReleaseColliders(bool rehome) {
  std::vector<Collider2D*> released;
  for (Collider2D* c : pd::Colliders()) {
    if (c->rigidbody_ == this) released.push_back(c);
  }
  // Done while the body still exists: Box2D destroys a body's fixtures along with it.
  for (Collider2D* c : released) c->Detach();
  if (!rehome) return;
  b2Body* self = body_;
  body_ = nullptr;  // so FindRigidbody passes over this one
  for (Collider2D* c : released) {
    if (c->ShouldBeInWorld()) c->Attach();
  }
  // Put back for the caller: DestroyBody returns at once when body_ is null, and the Box2D body
  // would stay in the world.
  body_ = self;
}

// Reads the pose back from the transform instead of keeping the values just written to it, so that
// rounding on the way through is part of the baseline and PushTransform does not take it for a
// move.
void Rigidbody2D::RememberPose() {
  const Transform* t = transform();
  const Vector3 world = t->position();
  syncedPose_ = {world.xy(), t->rotation().EulerAngleZ()};
  syncedWorldZ_ = world.z;
  syncedStamp_.Take(*t);
  writtenPosition_ = body_->GetPosition();
  writtenAngle_ = body_->GetAngle();
}

void Rigidbody2D::PushTransform() {
  const Transform* t = transform();
  if (syncedStamp_.Matches(*t)) return;  // nothing moved it: the pose is the same
  const Vector3 world = t->position();
  const Pose2D pose{world.xy(), t->rotation().EulerAngleZ()};
  if (pose == syncedPose_) {
    // Changed, but not where the body is (its depth, its scale): the stamp and depth follow.
    syncedWorldZ_ = world.z;
    syncedStamp_.Take(*t);
    return;
  }
  body_->SetTransform(ToB2(pose.position), pose.angleDegrees * kDeg2Rad);
  // SetTransform neither wakes a sleeping body nor changes its velocity, so a teleported body
  // carries on at the speed it had.
  body_->SetAwake(true);
  if (body_->GetType() == b2_staticBody) pd::WakeBodiesTouching(*body_);
  RememberPose();
}

void Rigidbody2D::BeginMove(float step) {
  if (!moving_ || step <= 0) return;
  velocityBeforeMove_ = body_->GetLinearVelocity();
  // The velocity that closes the gap in one step: from x = 1 to a target of x = 1.5 in 0.02 s it
  // is 0.5 / 0.02 = 25 units per second. A dynamic body also feels gravity, damping and contacts
  // during the step, so it can end elsewhere.
  const Vector2 needed = (moveTarget_ - FromB2(body_->GetPosition())) / step;
  body_->SetLinearVelocity(ToB2(needed));
  body_->SetAwake(true);
}

void Rigidbody2D::EndMove() {
  if (!moving_) return;
  moving_ = false;
  body_->SetLinearVelocity(velocityBeforeMove_);
}

void Rigidbody2D::PullTransform() {
  if (body_->GetType() == b2_staticBody) return;
  const b2Vec2 p = body_->GetPosition();
  const float angle = body_->GetAngle();
  if (p == writtenPosition_ && angle == writtenAngle_) return;  // asleep or held still
  // The transform is as the stamp has it (the step before checked it, nothing since wrote
  // it): its depth is the one remembered.
  Transform* t = transform();
  t->SetPosition({p.x, p.y, syncedWorldZ_});
  // AngleZ replaces the whole rotation, including a tilt about x or y; with rotation frozen the
  // transform's own is left alone.
  if (!freezeRotation_) t->SetRotation(Quaternion::AngleZ(angle * kRad2Deg));
  RememberPose();
}

// ---- Properties -------------------------------------------------------------------------

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  if (body_) body_->SetType(BodyTypeOf(type));
}

Vector2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

// While a body exists, velocity() reads the body, and the field is out of date until DestroyBody
// refreshes it.
void Rigidbody2D::SetVelocity(Vector2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (!body_) return;
  body_->SetGravityScale(scale);
  // Box2D does not apply gravity to a sleeping body, so without this the new scale would go
  // unnoticed.
  body_->SetAwake(true);
}

void Rigidbody2D::SetDrag(float linearDamping) {
  drag_ = linearDamping;
  if (body_) body_->SetLinearDamping(linearDamping);
}

void Rigidbody2D::SetAngularDrag(float angularDamping) {
  angularDrag_ = angularDamping;
  if (body_) body_->SetAngularDamping(angularDamping);
}

void Rigidbody2D::SetFreezeRotation(bool frozen) {
  freezeRotation_ = frozen;
  if (body_) body_->SetFixedRotation(frozen);
}

void Rigidbody2D::SetSimulated(bool value) {
  simulated_ = value;
  if (body_) body_->SetEnabled(value);
}

float Rigidbody2D::mass() const { return body_ && body_->GetType() == b2_dynamicBody ? body_->GetMass() : 0.f; }

Vector2 Rigidbody2D::position() const { return body_ ? FromB2(body_->GetPosition()) : transform()->position().xy(); }

float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() * kRad2Deg : transform()->eulerAngles().z;
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  } else {
    body_->ApplyForceToCenter(ToB2(force), true);
    // A force changes the velocity only inside the next step, so a speed check made before it
    // cannot see the push; the flag stands in for it until Simulate clears it. The impulse above
    // changes the velocity at once and needs no flag.
    pd::Shared().pushedSinceStep = true;
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyAngularImpulse(torque, true);
  } else {
    body_->ApplyTorque(torque, true);
    pd::Shared().pushedSinceStep = true;
  }
}

void Rigidbody2D::MovePosition(Vector2 target) {
  moveTarget_ = target;
  // Without a body the request is dropped, not kept for a later one. A second call before the step
  // replaces the first target.
  moving_ = body_ != nullptr;
}
