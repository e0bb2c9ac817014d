// Steady-state cost of a frame full of tweens. Reports `allocs`, the heap allocations per
// frame, which must stay 0: tweens allocate when they are made, never when they advance.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "AllocCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

namespace {

constexpr int kObjects = 1000;

// A component with a little work per frame, so the frame has updates as well as tweens.
class BenchDrifter : public Component {
  GLASSFUL_COMPONENT(BenchDrifter)
 public:
  void Update() override { phase += Time::deltaTime; }
  float phase = 0;
};

void BM_FrameWithThousandYoyoMoves(benchmark::State& state) {
  Engine::Reset();
  SceneManager::CreateScene("Bench");
  tween::KillAll();
  for (int i = 0; i < kObjects; ++i) {
    GameObject* go = GameObject::Create("mover" + std::to_string(i));
    go->AddComponent<BenchDrifter>();
    const float x = static_cast<float>(i % 40);
    tween::Move(go->transform(), {x, 10, 0}, 0.5f + static_cast<float>(i % 10) * 0.1f)
        .SetEase(tween::Ease::InOutSine)
        .SetLoops(-1, tween::LoopType::Yoyo);
  }
  // First frames start the components and the tweens (start values, first-use growth).
  for (int i = 0; i < 3; ++i) Engine::Frame(1.f / 60.f);

  const std::size_t before = AllocCount();
  for (auto _ : state) Engine::Frame(1.f / 60.f);
  const std::size_t allocs = AllocCount() - before;
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
  state.counters["tweens"] = tween::PlayingCount();

  tween::KillAll();
  Engine::Reset();
}
BENCHMARK(BM_FrameWithThousandYoyoMoves);

}  // namespace
