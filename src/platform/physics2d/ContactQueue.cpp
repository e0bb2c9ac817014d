#include "platform/physics2d/ContactQueue.h"

#include "platform/engine/GameObject.h"
#include "platform/physics2d/B2Convert.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace physics2d {

namespace {

constexpr size_t kReservedContacts = 64;

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// A collider still worth telling about: not destroyed, still enabled, and neither it nor any
// object up its tree on the way out.
bool IsLive(const Collider2D* c) {
  if (!c || c->IsDestroyPending() || !c->isActiveAndEnabled()) return false;
  for (const GameObject* o = c->gameObject(); o; o = o->parentObject()) {
    if (o->IsDestroyPending()) return false;
  }
  return true;
}

}  // namespace

ContactQueue::ContactQueue() { entries_.reserve(kReservedContacts); }

void ContactQueue::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Entry e;
  e.a = ColliderOf(fa);
  e.b = ColliderOf(fb);
  e.trigger = fa->IsSensor() || fb->IsSensor();
  b2Vec2 at = fb->GetBody()->GetWorldCenter();
  if (!e.trigger) {
    b2WorldManifold m;
    contact->GetWorldManifold(&m);
    e.pointCount = contact->GetManifold()->pointCount;
    e.normal = FromB2(m.normal);
    for (int i = 0; i < e.pointCount; ++i) e.points[static_cast<size_t>(i)] = FromB2(m.points[i]);
    if (e.pointCount > 0) at = m.points[0];
  }
  e.relativeVelocity = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                              fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
  entries_.push_back(std::move(e));
}

void ContactQueue::Dispatch() {
  dispatching_ = true;
  // Handlers cannot add entries (only a step does, and no step runs meanwhile), but one may
  // reset the physics and empty the queue: each entry is taken out by copy.
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry e = entries_[i];
    if (!IsLive(e.a.Get()) || !IsLive(e.b.Get())) continue;
    DeliverTo(e, true);
    DeliverTo(e, false);
  }
  entries_.clear();
  dispatching_ = false;
}

// The contact as one side sees it.
Collision2D ContactQueue::ViewFrom(const Entry& e, Collider2D* self, Collider2D* other, bool fromA) {
  Collision2D c;
  // Box2D's normal points from a to b: it pushes b, and a the other way. The stored
  // velocity is b's relative to a.
  const float normalSign = fromA ? -1.f : 1.f;
  const float velocitySign = -normalSign;
  c.collider = other;
  c.otherCollider = self;
  c.rigidbody = other->attachedRigidbody();
  c.otherRigidbody = self->attachedRigidbody();
  c.gameObject = other->gameObject();
  c.relativeVelocity = e.relativeVelocity * velocitySign;
  c.contactCount = e.pointCount;
  for (int i = 0; i < e.pointCount; ++i) {
    c.contacts[static_cast<size_t>(i)] = {e.points[static_cast<size_t>(i)], e.normal * normalSign};
  }
  return c;
}

// One side's view of the contact, delivered to that collider's object, then to its body's
// object when the body sits higher up the tree, then to the collider's streams.
void ContactQueue::DeliverTo(const Entry& e, bool toA) {
  const Ref<Collider2D>& selfRef = toA ? e.a : e.b;
  const Ref<Collider2D>& otherRef = toA ? e.b : e.a;
  Collider2D* self = selfRef.Get();
  Collider2D* other = otherRef.Get();
  if (!IsLive(self) || !other) return;
  const Collision2D collision = e.trigger ? Collision2D{} : ViewFrom(e, self, other, toA);
  const Rigidbody2D* rb = self->attachedRigidbody();
  const Ref<GameObject> bodyObject = rb && rb->gameObject() != self->gameObject() ? rb->gameObject() : nullptr;
  DeliverToObject(*self->gameObject(), e.trigger, other, collision);
  if (bodyObject && IsLive(selfRef.Get()) && otherRef) DeliverToObject(*bodyObject, e.trigger, other, collision);
  if (!selfRef || !otherRef) return;
  if (e.trigger) {
    self->NotifyTrigger(other);
  } else {
    self->NotifyCollision(collision);
  }
}

void ContactQueue::DeliverToObject(GameObject& receiver, bool trigger, Collider2D* other, const Collision2D& collision) {
  const Ref<GameObject> keep(&receiver);
  const Ref<Collider2D> otherRef(other);
  // By index: a handler may add components to the object.
  for (size_t i = 0; keep && otherRef && i < receiver.components().size(); ++i) {
    Component* c = receiver.components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (trigger) {
      c->OnTriggerEnter2D(other);
    } else {
      c->OnCollisionEnter2D(collision);
    }
  }
}

}  // namespace physics2d
