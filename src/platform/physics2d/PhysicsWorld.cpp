/*
 * Holds the single store behind the physics: the Box2D world, the components in it, the ignored
 * pairs, the contact queue and the step state. The world is made by the first call that needs it
 * and wired to the queue and the pair filter. Around a step the sync functions walk the component
 * lists, moving poses in and then out again. DestroyWorld empties the store but leaves the state
 * and the step hook to its caller.
 */
#include "platform/physics2d/PhysicsWorld.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/engine/FrameLoop.h"
#include "platform/physics2d/B2Convert.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/ContactQueue.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace physics2d::detail {

namespace {

struct Store {
  State state;
  ContactQueue contacts;
  std::unique_ptr<b2World> world;
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
  std::vector<std::pair<const Collider2D*, const Collider2D*>> ignoredPairs;
  FrameLoop::KeptHook stepHook;
};

// Never destroyed: components torn down at program exit may still ask for it.
Store& S() {
  static Store* store = new Store;
  return *store;
}

// Wakes the dynamic bodies a box query reports, leaving out the mover itself. Overlapping boxes
// are enough, so a body that is near but not touching may wake too.
class WakeOverlapping final : public b2QueryCallback {
 public:
  explicit WakeOverlapping(const b2Body& mover) : mover_(mover) {}
  bool ReportFixture(b2Fixture* f) override {
    b2Body* b = f->GetBody();
    if (b != &mover_ && b->GetType() == b2_dynamicBody) b->SetAwake(true);
    // Keeps the query going; false would stop it at the first fixture found.
    return true;
  }

 private:
  const b2Body& mover_;
};

const Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<const Collider2D*>(f->GetUserData().pointer); }

// Box2D's own filtering (the fixtures' groups and categories, which the game leaves at their
// defaults), then the pairs kept apart.
class PairFilter final : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return b2ContactFilter::ShouldCollide(a, b) && !IsPairIgnored(ColliderOf(a), ColliderOf(b));
  }
};

// The world keeps only a pointer to its filter, so the filter has to outlive it. It has no state,
// and one serves every world made after a reset.
PairFilter& Filter() {
  static PairFilter* filter = new PairFilter;
  return *filter;
}

// Order does not matter: a pair stored as (a, b) is also found, and removed, as (b, a).
bool SamePair(const std::pair<const Collider2D*, const Collider2D*>& pair, const Collider2D* a, const Collider2D* b) {
  return (pair.first == a && pair.second == b) || (pair.first == b && pair.second == a);
}

}  // namespace

State& Shared() { return S().state; }
ContactQueue& Contacts() { return S().contacts; }

b2World& World() {
  Store& s = S();
  if (!s.world) {
    // Takes the gravity from the state, so one set before there was a world applies from the first
    // step.
    s.world = std::make_unique<b2World>(ToB2(s.state.gravity));
    s.world->SetContactListener(&s.contacts);
    s.world->SetContactFilter(&Filter());
  }
  // Runs on each call, not just on creation, so a world that outlived its hook gets stepped again.
  EnsureStepHook();
  return *s.world;
}

bool HasWorld() { return S().world != nullptr; }

void EnsureStepHook() { S().stepHook.Ensure(FramePhase::FixedUpdate, [] { RunFixedUpdate(); }); }

void RemoveStepHook() { S().stepHook.Remove(); }

void AddBody(Rigidbody2D& body) { S().bodies.push_back(&body); }
void RemoveBody(Rigidbody2D& body) { std::erase(S().bodies, &body); }
void AddCollider(Collider2D& collider) {
  auto& list = S().colliders;
  if (std::find(list.begin(), list.end(), &collider) == list.end()) list.push_back(&collider);
}
void RemoveCollider(Collider2D& collider) { std::erase(S().colliders, &collider); }
const std::vector<Rigidbody2D*>& Bodies() { return S().bodies; }
const std::vector<Collider2D*>& Colliders() { return S().colliders; }

void SyncBodiesBeforeStep(float step) {
  for (Rigidbody2D* rb : S().bodies) {
    // The transform goes first: BeginMove measures the distance to its target from the position
    // pushed here.
    rb->PushTransform();
    rb->BeginMove(step);
  }
}

void SyncCollidersBeforeStep() {
  for (Collider2D* c : S().colliders) c->SyncBeforeStep();
}

void SyncBodiesAfterStep() {
  for (Rigidbody2D* rb : S().bodies) {
    rb->EndMove();
    rb->PullTransform();
  }
}

bool IsPairIgnored(const Collider2D* a, const Collider2D* b) {
  const auto& pairs = S().ignoredPairs;
  return std::any_of(pairs.begin(), pairs.end(), [a, b](const auto& pair) { return SamePair(pair, a, b); });
}

bool SetPairIgnored(const Collider2D* a, const Collider2D* b, bool ignore) {
  // Also keeps each pair in the list at most once.
  if (IsPairIgnored(a, b) == ignore) return false;
  auto& pairs = S().ignoredPairs;
  if (ignore) {
    pairs.emplace_back(a, b);
  } else {
    std::erase_if(pairs, [a, b](const auto& pair) { return SamePair(pair, a, b); });
  }
  return true;
}

// Pairs are bare addresses: a later collider at the same address would inherit a pair left behind.
void ForgetPairsOf(const Collider2D* collider) {
  std::erase_if(S().ignoredPairs,
                [collider](const auto& pair) { return pair.first == collider || pair.second == collider; });
}

void WakeBodiesTouching(b2Body& body) {
  if (!HasWorld()) return;
  WakeOverlapping wake(body);
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    // A chain has one box per segment, so each child is queried by itself.
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) S().world->QueryAABB(&wake, f->GetAABB(i));
  }
}

void WakeAllBodies() {
  if (!HasWorld()) return;
  for (b2Body* b = S().world->GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
  }
}

void DestroyWorld() {
  Store& s = S();
  // Components drop their pointers while the bodies still exist; the world then frees bodies and
  // fixtures by itself.
  for (Rigidbody2D* rb : s.bodies) rb->Forget();
  for (Collider2D* c : s.colliders) c->Forget();
  s.bodies.clear();
  s.colliders.clear();
  s.contacts.Clear();
  s.ignoredPairs.clear();
  s.world.reset();
}

}  // namespace physics2d::detail
