#pragma once
// The 2D physics world (Box2D): world units are metres, gravity pulls along `gravity`.
//
// It steps in the frame's FixedUpdate phase, in fixed steps of Time::fixedDeltaTime (0.02 s)
// paid for by an accumulator of scaled frame time: it stands still at time scale 0, and a
// long frame runs at most kMaxStepsPerFrame steps (the rest of the backlog is dropped rather
// than letting steps pile up frame after frame). Around each step, bodies and transforms are
// synchronised (see Rigidbody2D and Collider2D); after it, the contacts that began in it are
// delivered to the components. Steps with nothing fast in them skip Box2D's continuous
// collision (see ContinuousCollision.h).
//
// The world and its frame hook are made on first use; the hook comes back by itself when
// FrameLoop::ClearHooks dropped it and a body or collider is enabled again.
#include <cstdint>

#include "platform/engine/Math.h"

class Collider2D;

class Physics2D {
 public:
  // Box2D's manual suggests 8 velocity passes, its hello-world takes 6. With 6 a glass of
  // fruit comes to rest sooner than with 8 and sinks about a millimetre deeper (the position
  // passes hold the pile up), and the velocity passes are most of a step's cost
  // (BM_GlassPileAtRest shows both).
  static constexpr int kVelocityIterations = 6;
  static constexpr int kPositionIterations = 3;
  static constexpr int kMaxStepsPerFrame = 5;
  static constexpr Vector2 kDefaultGravity{0, -9.81f};

  static Vector2 gravity();
  // Also wakes every sleeping body, so a resting body follows a gravity that turned.
  static void SetGravity(Vector2 value);

  // One step of `seconds`, with the synchronisation and the contact calls around it.
  // Ignored (with a warning) when called from inside a contact handler.
  static void Simulate(float seconds);

  // Keeps two colliders from meeting (`ignore`) or lets them meet again: an ignored pair has
  // no contact, so solid ones pass through each other and neither side hears of the other.
  // A pair already in contact is parted at the next step, without a call; let meet again,
  // it begins anew (and is told) at the next step they overlap. A pair ends with either of
  // its colliders, and with Reset.
  static void IgnorePair(Collider2D& a, Collider2D& b, bool ignore = true);
  static bool IsPairIgnored(const Collider2D& a, const Collider2D& b);

  // Steps taken since the last Reset.
  static std::int64_t stepCount();
  // Whether the last step swept its moving bodies against the solid shapes (continuous
  // collision), which it does only when something in it moves fast for its size.
  static bool lastStepWasContinuous();

  // Tests and runs that start over, after the scenes are gone: drops the world, the queued
  // contacts, the ignored pairs, the accumulated time and the hook; gravity goes back to
  // the default.
  // Components still enabled lose their bodies until they are enabled again.
  static void Reset();
};
