// The interface canvas on a 540 × 960 headless screen: a frame of 500 images (a third sliced,
// a third under a rotated mask) through the drawing pass, and the event system's raycasts and
// clicks over the same canvas. Each reports `allocs`, the heap allocations per iteration,
// which must be 0 in steady state.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "AllocCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"

namespace {

constexpr int kImages = 500;

// The same canvas every run: a small linear congruential sequence places the images.
class UiScene {
 public:
  UiScene() {
    Engine::Reset();
    CanvasScreen::SetSize({540, 960});
    SceneManager::CreateScene("UiBench");
    GameObject* root = GameObject::Create("Canvas", nullptr, true);
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    GameObject* window = Add("Window", root->transform(), {0, 0}, {700, 1100}, 0);
    window->transform()->SetLocalEulerAngles({0, 0, 17});
    window->GetComponent<Image>()->color = {0.2f, 0.3f, 0.4f, 1};
    window->AddComponent<Mask>();
    const SpriteRef panel = Sprite::Load("panel");
    const SpriteRef button = Sprite::Load("button");
    for (int i = 0; i < kImages; ++i) {
      const int kind = i % 3;  // 0 sliced, 1 masked, 2 simple
      Transform* parent = kind == 1 ? window->transform() : root->transform();
      GameObject* go = Add("image", parent, {Next(-500, 500), Next(-900, 900)}, {Next(80, 320), Next(80, 240)}, i % 4 == 0 ? Next(0, 360) : 0);
      auto* image = go->GetComponent<Image>();
      image->color = {Next(0.5f, 1), Next(0.5f, 1), Next(0.5f, 1), Next(0.6f, 1)};
      image->sprite = kind == 0 ? panel : button;
      image->type = kind == 0 ? Image::Type::Sliced : Image::Type::Simple;
      if (i % 10 == 0) go->AddComponent<Button>();
    }
  }
  ~UiScene() { Engine::Reset(); }

 private:
  GameObject* Add(const char* name, Transform* parent, Vector2 position, Vector2 size, float degrees) {
    GameObject* go = GameObject::CreateChild(name, parent);
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    rt->SetLocalEulerAngles({0, 0, degrees});
    go->AddComponent<Image>();
    return go;
  }
  float Next(float lo, float hi) {
    state_ = state_ * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }
  std::uint32_t state_ = 2024;
};

void BM_UiDraw500Images(benchmark::State& state) {
  auto device = render::Device::CreateHeadless(540, 960);
  if (!device) {
    state.SkipWithError("no headless renderer");
    return;
  }
  UiScene scene;
  CanvasRenderer::DrawFrame(*device);  // loads the textures and grows the buffers once
  const AllocMeter allocs;
  for (auto _ : state) CanvasRenderer::DrawFrame(*device);
  state.counters["allocs"] = allocs.PerIteration(state.iterations());
  state.counters["triangles"] = device->Stats().triangles;
  state.counters["batches"] = device->Stats().batches;
}
BENCHMARK(BM_UiDraw500Images)->Unit(benchmark::kMillisecond);

// One raycast for the topmost graphic at points spread over the screen.
void BM_UiRaycast500Images(benchmark::State& state) {
  UiScene scene;
  const Vector2 points[] = {{270, 480}, {40, 60}, {500, 900}, {300, 200}, {120, 700}, {420, 520}};
  int hits = 0;
  for (const Vector2 p : points) hits += EventSystem::RaycastTop(p) != nullptr;  // warm-up
  const AllocMeter allocs;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(EventSystem::RaycastTop(points[i++ % std::size(points)]));
  }
  state.counters["allocs"] = allocs.PerIteration(state.iterations());
  state.counters["hitPoints"] = hits;
}
BENCHMARK(BM_UiRaycast500Images)->Unit(benchmark::kMicrosecond);

// A press and a release through the event system: two raycasts, handler lookups, a click.
void BM_UiClick500Images(benchmark::State& state) {
  UiScene scene;
  EventSystem* system = EventSystem::current();
  const Vector2 at{270, 480};
  system->HandleEvent({PointerEvent::Kind::Down, at});
  system->HandleEvent({PointerEvent::Kind::Up, at});
  const AllocMeter allocs;
  for (auto _ : state) {
    system->HandleEvent({PointerEvent::Kind::Down, at});
    system->HandleEvent({PointerEvent::Kind::Up, at});
  }
  state.counters["allocs"] = allocs.PerIteration(state.iterations());
}
BENCHMARK(BM_UiClick500Images)->Unit(benchmark::kMicrosecond);

}  // namespace
