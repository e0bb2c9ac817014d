#pragma once
// A 2D rigid body. Its Box2D body exists while the component is enabled on an active object:
// it is made in OnEnable at the transform's world pose and destroyed in OnDisable. Velocity
// and angular velocity are kept across that, so an object that is switched off and on again
// carries on as it was.
//
// Transform and body are kept in step around every physics step: a transform moved by code
// (a teleport, or any kinematic or static body moved through its transform) moves the body
// before the step; dynamic and kinematic bodies write their world position and rotation
// about z back to the transform after it. World units are metres.
//
// Its mass comes from the density and area of the colliders it carries.
#include <box2d/box2d.h>

#include "platform/engine/Component.h"
#include "platform/engine/TransformStamp.h"
#include "platform/physics2d/B2Convert.h"

class Collider2D;

namespace physics2d::detail {
void DestroyWorld();
void SyncBodiesBeforeStep(float step);
void SyncBodiesAfterStep();
}  // namespace physics2d::detail

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D final : public Component {
  GLASSFUL_COMPONENT(Rigidbody2D)
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  // World units per second.
  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float drag() const { return drag_; }
  void SetDrag(float linearDamping);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDamping);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool frozen);
  // A body that is not simulated keeps its place and touches nothing.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool value);

  // From the colliders' density; 0 while there is no body (and for kinematic and static ones).
  float mass() const;
  // The body's own pose (the transform's, until the first step after a move).
  Vector2 position() const;
  float rotation() const;  // degrees
  bool IsAwake() const;
  void WakeUp();

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Moves the body to `target` during the next step by giving it the velocity that gets it
  // there, and takes that velocity back afterwards. Meant for kinematic bodies.
  void MovePosition(Vector2 target);

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Collider2D;
  friend void physics2d::detail::DestroyWorld();
  friend void physics2d::detail::SyncBodiesBeforeStep(float step);
  friend void physics2d::detail::SyncBodiesAfterStep();

  void CreateBody();
  void DestroyBody();
  void AdoptColliders();
  void ReleaseColliders(bool rehome);
  void Forget();
  void PushTransform();      // before a step: follow a transform moved by code
  void BeginMove(float step);
  void PullTransform();      // after a step: write the body's pose back
  void EndMove();
  void RememberPose();

  b2Body* body_ = nullptr;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  Vector2 velocity_{};
  float angularVelocity_ = 0;  // degrees per second
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool simulated_ = true;

  physics2d::Pose2D syncedPose_;  // the transform's pose as the body last saw it
  float syncedWorldZ_ = 0;        // and its world depth, which the body leaves alone
  TransformStamp syncedStamp_;    // what they were made of
  b2Vec2 writtenPosition_{0, 0};  // the body's pose last written to the transform
  float writtenAngle_ = 0;
  bool moving_ = false;
  Vector2 moveTarget_{};
  b2Vec2 velocityBeforeMove_{0, 0};
};
