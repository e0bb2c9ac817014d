#include "platform/physics2d/Physics2D.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Time.h"
#include "platform/physics2d/B2Convert.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/ContactQueue.h"
#include "platform/physics2d/ContinuousCollision.h"
#include "platform/physics2d/PhysicsWorld.h"

using physics2d::ContactQueue;
using physics2d::ToB2;
namespace pd = physics2d::detail;

namespace {

// Float frame times rarely add up to whole steps exactly (60 frames of 1/60 s against 50
// steps of 0.02 s); a step that is due within this much still runs.
constexpr double kStepSlack = 1e-6;

}  // namespace

Vector2 Physics2D::gravity() { return pd::Shared().gravity; }

void Physics2D::SetGravity(Vector2 value) {
  auto& s = pd::Shared();
  if (value == s.gravity) return;
  s.gravity = value;
  if (!pd::HasWorld()) return;
  pd::World().SetGravity(ToB2(value));
  pd::WakeAllBodies();
}

void Physics2D::IgnorePair(Collider2D& a, Collider2D& b, bool ignore) {
  if (!pd::SetPairIgnored(&a, &b, ignore)) return;
  a.Refilter();  // parts the pair's contact, or lets it be found again
  if (ignore) return;
  a.WakeBody();
  b.WakeBody();
}

bool Physics2D::IsPairIgnored(const Collider2D& a, const Collider2D& b) { return pd::IsPairIgnored(&a, &b); }

std::int64_t Physics2D::stepCount() { return pd::Shared().steps; }

bool Physics2D::lastStepWasContinuous() { return pd::Shared().lastStepContinuous; }

void Physics2D::Simulate(float seconds) {
  auto& s = pd::Shared();
  ContactQueue& contacts = pd::Contacts();
  if (s.stepping || contacts.dispatching()) {
    Log::Warning("Physics2D::Simulate was called from inside a physics step or contact handler; ignored");
    return;
  }
  if (!(seconds > 0)) return;
  b2World& world = pd::World();
  s.stepping = true;
  {
    // Nothing in here writes a transform but through its setters; bodies under the same
    // parents share the parents' world values instead of each laying out the chain again.
    const Transform::CachedWorldValues cached;
    pd::SyncBodiesBeforeStep(seconds);
    pd::SyncCollidersBeforeStep();
    s.lastStepContinuous = pd::StepNeedsContinuousCollision(seconds);
    s.pushedSinceStep = false;
    world.SetContinuousPhysics(s.lastStepContinuous);
    world.Step(seconds, kVelocityIterations, kPositionIterations);
    pd::SyncBodiesAfterStep();
  }
  ++s.steps;
  s.stepping = false;
  contacts.Dispatch();
}

void physics2d::detail::RunFixedUpdate() {
  auto& s = pd::Shared();
  const double step = Time::fixedDeltaTime;
  if (!(step > 0)) return;
  if (Time::deltaTime > 0) s.accumulator += Time::deltaTime;
  int steps = 0;
  while (s.accumulator + kStepSlack >= step && steps < Physics2D::kMaxStepsPerFrame) {
    Physics2D::Simulate(static_cast<float>(step));
    s.accumulator -= step;
    ++steps;
  }
  // A frame too long to catch up with: drop the backlog instead of carrying it on.
  if (s.accumulator >= step) s.accumulator = std::fmod(s.accumulator, step);
}

void Physics2D::Reset() {
  pd::DestroyWorld();
  pd::RemoveStepHook();
  auto& s = pd::Shared();
  s = pd::State{};
  s.gravity = kDefaultGravity;
}
