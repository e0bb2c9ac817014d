// Steady-state cost of the 2D physics: eight pieces of fruit in a glass, one Engine::Frame per
// iteration. Both benchmarks report
//   allocs      heap allocations through operator new per frame (the engine side), and
//   heapGrowth  bytes of heap in use gained per frame (Box2D allocates its pools with malloc,
//               outside operator new; its block allocator keeps what it takes, so any
//               allocation it made in the loop would show here),
// and both must stay 0 once the world is warmed up.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <vector>

#include "AllocCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kPieces = 8;
constexpr int kWarmUpFrames = 600;

void Wall(const char* name, Vector2 at, Vector2 size) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  go->AddComponent<BoxCollider2D>()->size = size;
}

// A glass 3 units wide and 4 high, and its pieces: round ones and square ones, in two rows.
std::vector<Transform*> BuildGlass() {
  Engine::Reset();
  Physics2D::Reset();
  SceneManager::CreateScene("Bench");
  Wall("wall", {0, -0.1f}, {3.2f, 0.2f});
  Wall("wall", {-1.6f, 2}, {0.2f, 4});
  Wall("wall", {1.6f, 2}, {0.2f, 4});
  std::vector<Transform*> pieces;
  for (int i = 0; i < kPieces; ++i) {
    GameObject* go = GameObject::Create("piece");
    go->transform()->SetPosition({-0.9f + 0.6f * static_cast<float>(i % 4), 2.f + 0.8f * static_cast<float>(i / 4)});
    go->AddComponent<Rigidbody2D>();
    if (i % 2 == 0) {
      go->AddComponent<CircleCollider2D>()->radius = 0.28f;
    } else {
      go->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    }
    pieces.push_back(go->transform());
  }
  return pieces;
}

template <class Frame>
void RunCountingAllocs(benchmark::State& state, Frame&& frame) {
  for (int i = 0; i < kWarmUpFrames; ++i) frame();  // Box2D's pools reach their working size
  const std::size_t allocsBefore = AllocCount();
  const std::size_t heapBefore = mallinfo2().uordblks;
  for (auto _ : state) frame();
  const double n = static_cast<double>(state.iterations());
  state.counters["allocs"] = static_cast<double>(AllocCount() - allocsBefore) / n;
  state.counters["heapGrowth"] = (static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heapBefore)) / n;
  Engine::Reset();
  Physics2D::Reset();
}

// The pieces fall, pile up and come to rest; every two seconds they are lifted back to the
// top (a teleport through their transforms) and settle again.
void BM_GlassPiecesSettling(benchmark::State& state) {
  std::vector<Transform*> pieces = BuildGlass();
  int frame = 0;
  RunCountingAllocs(state, [&] {
    if (++frame % 120 == 0) {
      for (int i = 0; i < kPieces; ++i) {
        pieces[static_cast<size_t>(i)]->SetPosition({-0.9f + 0.6f * static_cast<float>(i % 4), 3.f + 0.8f * static_cast<float>(i / 4), 0});
      }
    }
    Engine::Frame(kFrame);
  });
}
BENCHMARK(BM_GlassPiecesSettling);

// The phone is rocked from side to side, turning gravity by up to 35 degrees each way, so the
// pieces never sleep.
void BM_GlassPiecesTilting(benchmark::State& state) {
  BuildGlass();
  int frame = 0;
  RunCountingAllocs(state, [&] {
    const float angle = std::sin(static_cast<float>(++frame) * 0.03f) * 0.6f;
    Physics2D::SetGravity({9.81f * std::sin(angle), -9.81f * std::cos(angle)});
    Engine::Frame(kFrame);
  });
}
BENCHMARK(BM_GlassPiecesTilting);

}  // namespace
