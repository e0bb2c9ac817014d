#pragma once
// Contacts that began during a step, held until the step is over and then handed to the
// components (Box2D's world is locked while it steps, and game code may destroy objects or
// make bodies in its handlers). Entries hold handles, so a collider destroyed by an earlier
// handler is skipped instead of dangling. The queue keeps its storage, so steady play does
// not allocate.
#include <box2d/box2d.h>

#include <array>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/physics2d/Collision2D.h"

class Collider2D;
class GameObject;

namespace physics2d {

class ContactQueue final : public b2ContactListener {
 public:
  ContactQueue();
  void BeginContact(b2Contact* contact) override;

  // Delivers and empties the queue: OnTriggerEnter2D when either side is a trigger,
  // otherwise OnCollisionEnter2D, to both sides.
  void Dispatch();
  void Clear() { entries_.clear(); }
  bool dispatching() const { return dispatching_; }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Ref<Collider2D> a, b;
    bool trigger = false;
    Vector2 normal;            // from a toward b
    Vector2 relativeVelocity;  // b's velocity minus a's at the first point
    int pointCount = 0;
    std::array<Vector2, 2> points{};
  };

  static void DeliverTo(const Entry& e, bool toA);
  static Collision2D ViewFrom(const Entry& e, Collider2D* self, Collider2D* other, bool fromA);
  static void DeliverToObject(GameObject& receiver, bool trigger, Collider2D* other, const Collision2D& collision);

  std::vector<Entry> entries_;
  bool dispatching_ = false;
};

}  // namespace physics2d
