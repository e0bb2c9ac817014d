// How a glass of pieces comes to rest, for tuning the physics step against what a player
// sees. BM_GlassPileAtRest/N drops N pieces (one every half second, the kinds in turn) into a
// level glass of cola and lets them lie for ten seconds. Each run reports
//   restFrames  frames from the last drop until every piece in the glass sleeps (-1: never),
//   overlapMm   the deepest two solids sink into each other at rest, in millimetres,
//   kept        pieces still in the glass (the others fell over the rim).
// The time is the whole run: its frames and the scene's load.
#include <box2d/box2d.h>
#include <benchmark/benchmark.h>

#include <algorithm>

#include "game/GameMode.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Accelerometer.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/PhysicsWorld.h"
#include "platform/prefs/Prefs.h"
#include "platform/rx/TimeScheduler.h"
#include "platform/tween/Tween.h"
#include "kit/services/NokPreferences.h"
#include "progress/Setting.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kFruitKinds = 8;
constexpr int kFramesBetweenPieces = 30;
constexpr int kRestFrames = 600;
constexpr Vector2 kLevel{0, -1};

struct PileOutcome {
  int restFrames = -1;
  float overlap = 0;  // metres
  int kept = 0;
};

void ResetWorld() {
  tween::KillAll();
  rx::EndAllTimeSubscriptions();
  Engine::Reset();
  Physics2D::Reset();
  Accelerometer::Reset();
}

bool EveryPieceSleeps(b2World& world) {
  for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() == b2_dynamicBody && b->IsAwake()) return false;
  }
  return true;
}

float DeepestOverlap(b2World& world) {
  float deepest = 0;
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    b2WorldManifold manifold;
    c->GetWorldManifold(&manifold);
    for (int i = 0; i < c->GetManifold()->pointCount; ++i) deepest = std::max(deepest, -manifold.separations[i]);
  }
  return deepest;
}

PileOutcome DropAndRest(int pieces) {
  ResetWorld();
  Prefs::OpenInMemory();
  PileOutcome out;
  if (!SceneManager::LoadScene("Main") || !Setting::Inst()) return out;
  Setting::Inst()->choose = 1;  // cola
  Accelerometer::ScriptTilt(kLevel);
  Engine::Frame(kFrame);  // the screen's start
  const int dropFrames = pieces * kFramesBetweenPieces;
  for (int f = 0; f < dropFrames + kRestFrames; ++f) {
    if (f < dropFrames && f % kFramesBetweenPieces == 0) {
      if (GameMode* game = GameMode::Inst()) game->SpawnFruit((f / kFramesBetweenPieces) % kFruitKinds);
    }
    Accelerometer::ScriptTilt(kLevel);
    Engine::Frame(kFrame);
    b2World& world = physics2d::detail::World();
    if (f >= dropFrames && out.restFrames < 0 && EveryPieceSleeps(world)) out.restFrames = f - dropFrames + 1;
  }
  out.overlap = DeepestOverlap(physics2d::detail::World());
  GameMode* game = GameMode::Inst();
  out.kept = game && game->fruitsPath ? game->fruitsPath->childCount() : 0;
  ResetWorld();
  NokPreferences::ResetForTests();
  Prefs::Close();
  return out;
}

void BM_GlassPileAtRest(benchmark::State& state) {
  PileOutcome out;
  for (auto _ : state) out = DropAndRest(static_cast<int>(state.range(0)));
  state.counters["restFrames"] = out.restFrames;
  state.counters["overlapMm"] = 1000 * out.overlap;
  state.counters["kept"] = out.kept;
}
BENCHMARK(BM_GlassPileAtRest)->Arg(8)->Arg(32)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
