#pragma once
// The base of the 2D colliders. A collider puts one Box2D fixture into the world while it is
// enabled on an active object. It rides on the nearest Rigidbody2D on its own object or a
// parent; without one it is static, on a static body of its own that follows its transform
// (so a trigger area that is animated still detects the bodies it sweeps over).
//
// The authored fields may be changed at any time: before each physics step a collider
// compares its shape (with the transform's lossy scale applied) and its material with what
// the fixture holds, and rebuilds or updates the fixture when they differ.
#include <box2d/box2d.h>

#include <array>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/TransformStamp.h"
#include "platform/physics2d/B2Convert.h"
#include "platform/physics2d/ColliderShape.h"
#include "platform/physics2d/ContinuousCollision.h"
#include "platform/physics2d/Collision2D.h"
#include "platform/rx/Subject.h"

class Physics2D;
class Rigidbody2D;

namespace physics2d {
class ContactQueue;
namespace detail {
void DestroyWorld();
void SyncCollidersBeforeStep();
}  // namespace detail
}  // namespace physics2d

class Collider2D : public Component {
 public:
  bool isTrigger = false;
  Vector2 offset{};       // local units, before scale
  float density = 1;      // mass per square world unit; gives the body its mass
  float friction = 0.4f;
  float bounciness = 0;   // restitution: 0 stops dead, 1 bounces back fully

  // The longest length (local units) a file may give a collider: far beyond any screen, well
  // inside what Box2D can place.
  static constexpr float kLargestLength = 1e5f;

  ~Collider2D() override;

  // The body this collider rides on; null when it is static.
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  // True while its fixture is in the world: enabled, on an active object, with a usable shape.
  bool IsInWorld() const { return fixture_ != nullptr; }
  // The world-space box around the shape; empty while it is not in the world.
  Rect bounds() const;
  bool OverlapPoint(Vector2 worldPoint) const;

  // The same events as OnTriggerEnter2D / OnCollisionEnter2D, for this collider only, as
  // streams. Items are delivered after the components of the object had their calls; the
  // pointers in them are valid during the notification only.
  rx::Observable<Collider2D*> OnTriggerEnterAsObservable();
  rx::Observable<Collision2D> OnCollisionEnterAsObservable();

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider2D() = default;
  // The collider's geometry, mapped by `frame` from its local space into its body's frame.
  // It reads nothing but the frame, `offset` and the fields ReadGeometry gives.
  virtual physics2d::ColliderShape ShapeIn(const physics2d::ShapeFrame& frame) const = 0;
  // The subclass's own fields that ShapeIn reads (a size, a radius, the points), so that a
  // step whose inputs are the same to the bit does not work the shape out again.
  struct GeometryFields {
    int count = 0;  // values that describe it (polygons: their point count, even beyond the room)
    std::array<Vector2, physics2d::ColliderShape::kMaxVertices> values{};
    bool SameAs(const GeometryFields& other) const;
  };
  virtual void ReadGeometry(GeometryFields& out) const = 0;

 private:
  friend class Physics2D;
  friend class Rigidbody2D;
  friend class physics2d::ContactQueue;
  friend void physics2d::detail::DestroyWorld();
  friend void physics2d::detail::SyncCollidersBeforeStep();
  friend bool physics2d::detail::StepNeedsContinuousCollision(float seconds);

  void Attach();   // to the nearest body, or a static body of its own; no-op if already there
  void Detach();
  void Forget();   // the world is being dropped: let go of Box2D without touching it
  void BuildFixture(const physics2d::ColliderShape& shape);
  void SyncBeforeStep();
  void SyncMaterial();
  // Has Box2D ask the contact filter again about this collider's pairs, at the next step.
  void Refilter();
  // Box2D updates no contact between two bodies that sleep (or a sleeping one and a static).
  void WakeBody();
  physics2d::ShapeFrame FrameInBody() const;
  bool OnBodyObject() const;
  bool ShouldBeInWorld() const;
  static Rigidbody2D* FindRigidbody(const GameObject* from);
  void NotifyTrigger(Collider2D* other);
  void NotifyCollision(const Collision2D& collision);

  Rigidbody2D* rigidbody_ = nullptr;
  b2Body* body_ = nullptr;     // the body its fixture is on (set even if the shape is unusable)
  b2Body* ownBody_ = nullptr;  // its own static body when no rigidbody carries it
  b2Fixture* fixture_ = nullptr;
  physics2d::ColliderShape builtShape_;
  // The inputs of the last shape found to be the built one; valid while `shapeKept_`.
  bool shapeKept_ = false;
  physics2d::ShapeFrame keptFrame_;
  Vector2 keptOffset_;
  GeometryFields keptGeometry_;
  physics2d::ShapeExtent extent_;  // of the fixture's shape, while there is one
  physics2d::Pose2D ownBodyPose_;
  // The frame in the body and the own body's pose, as of the transform values in the stamp.
  physics2d::ShapeFrame syncedFrame_;
  TransformStamp syncedStamp_;
  std::unique_ptr<rx::Subject<Collider2D*>> triggerEntered_;
  std::unique_ptr<rx::Subject<Collision2D>> collisionEntered_;
};
