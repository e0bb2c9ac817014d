#pragma once
// The shared state behind Physics2D (internal to the physics components): the Box2D world,
// the bodies and colliders that are in it, and the frame hook that steps it.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

class Rigidbody2D;
class Collider2D;

namespace physics2d {
class ContactQueue;
}

namespace physics2d::detail {

struct State {
  Vector2 gravity{0, -9.81f};  // Physics2D::kDefaultGravity
  double accumulator = 0;  // scaled seconds not yet stepped
  std::int64_t steps = 0;
  bool stepping = false;
  bool pushedSinceStep = false;  // a force or torque was added for the next step
  bool lastStepContinuous = false;
};
State& Shared();
ContactQueue& Contacts();

// Made on first use, together with the step hook.
b2World& World();
bool HasWorld();
// Puts the step hook back if it is missing (FrameLoop::ClearHooks in tests removes it).
void EnsureStepHook();
void RemoveStepHook();
// The hook's work, once per frame (Physics2D.cpp).
void RunFixedUpdate();

// Components that have a body or fixture, in the order they entered.
void AddBody(Rigidbody2D& body);
void RemoveBody(Rigidbody2D& body);
void AddCollider(Collider2D& collider);
void RemoveCollider(Collider2D& collider);
const std::vector<Rigidbody2D*>& Bodies();
const std::vector<Collider2D*>& Colliders();

// Around a step: transforms moved by code move bodies, changed collider fields reach their
// fixtures; then the bodies' poses go back to the transforms.
void SyncBodiesBeforeStep(float step);
void SyncCollidersBeforeStep();
void SyncBodiesAfterStep();

// Pairs of colliders kept from meeting (Physics2D::IgnorePair), consulted by the world's
// contact filter whenever Box2D is about to pair two fixtures.
bool IsPairIgnored(const Collider2D* a, const Collider2D* b);
// False when the pair already was as asked.
bool SetPairIgnored(const Collider2D* a, const Collider2D* b, bool ignore);
void ForgetPairsOf(const Collider2D* collider);

// Wakes the dynamic bodies whose fixtures overlap `body`'s: Box2D does not do it when a
// static body is moved, and sleeping bodies would then miss the triggers it carries.
void WakeBodiesTouching(b2Body& body);
void WakeAllBodies();

// Drops the world; every registered component forgets its body first.
void DestroyWorld();

}  // namespace physics2d::detail
