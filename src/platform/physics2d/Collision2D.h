#pragma once
// What a component is told when one of its object's colliders starts touching another
// (OnCollisionEnter2D). Seen from the receiving side: `collider` is the other object's
// collider, `otherCollider` this object's own. Pointers are valid for the call only.
#include <array>

#include "platform/engine/Math.h"

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
  Vector2 point;   // world position
  Vector2 normal;  // unit, pointing from the other collider toward this one
};

class Collision2D {
 public:
  Collider2D* collider = nullptr;         // the other object's collider
  Collider2D* otherCollider = nullptr;    // this object's collider
  Rigidbody2D* rigidbody = nullptr;       // the other collider's body, if it has one
  Rigidbody2D* otherRigidbody = nullptr;  // this collider's body, if it has one
  GameObject* gameObject = nullptr;       // the object of `collider`
  // The other side's velocity minus this side's, at the first contact point as they met
  // (before the impact was resolved).
  Vector2 relativeVelocity;
  int contactCount = 0;
  std::array<ContactPoint2D, 2> contacts{};

  Transform* transform() const;
  ContactPoint2D GetContact(int index) const {
    return index >= 0 && index < contactCount ? contacts[static_cast<size_t>(index)] : ContactPoint2D{};
  }
};
