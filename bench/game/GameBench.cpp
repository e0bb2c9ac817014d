// Steady-state cost of one frame of the game screen: the Main scene with a full glass of cola
// (rising bubbles), eight pieces resting in it, and the phone rocking gently between 15
// degrees left and right, so that every tilt step takes a new reading, turns and moves the
// liquid, and turns the gravity the bodies fall along, without pouring. One Engine::Frame per
// iteration, headless without drawing, and with the canvas drawn on the software renderer at
// 540 x 960. Both report
//   allocs   heap allocations through operator new per frame,
//   bodies   pieces still in the glass at the end (all eight: none fell out),
//   bubbles  rising bubbles alive at the end.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocCounter.h"
#include "game/GameMode.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/fx/ParticleEmitter.h"
#include "platform/input/Accelerometer.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Device.h"
#include "platform/rx/TimeScheduler.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasRenderer.h"
#include "progress/Setting.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kPieces = 8;
constexpr int kFramesBetweenPieces = 30;
constexpr int kSettleFrames = 360;
constexpr int kRockFrames = 12;  // each lean lasts four tilt steps
constexpr Vector2 kLeanLeft{-0.2588f, -0.9659f}, kLeanRight{0.2588f, -0.9659f};

class GameScreen {
 public:
  explicit GameScreen(bool draw) {
    rx::testing::EndAllTimeSubscriptions();
    tween::KillAll();
    Engine::Reset();
    Physics2D::Reset();
    Accelerometer::Reset();
    Prefs::OpenInMemory();
    if (draw) device_ = render::Device::CreateHeadless(540, 960);
    ok_ = SceneManager::LoadScene("Main") && Setting::Inst() && (!draw || device_);
    if (!ok_) return;
    Setting::Inst()->choose = 1;  // cola: fizzy
    for (int i = 0; i < kPieces; ++i) {
      if (GameMode* game = GameMode::Inst()) game->SpawnFruit(i);
      for (int f = 0; f < kFramesBetweenPieces; ++f) Frame();
    }
    for (int f = 0; f < kSettleFrames; ++f) Frame();
  }
  ~GameScreen() {
    tween::KillAll();
    rx::testing::EndAllTimeSubscriptions();
    Engine::Reset();
    Physics2D::Reset();
    Accelerometer::Reset();
    Prefs::Close();
  }
  bool ok() const { return ok_; }

  void Frame() {
    Accelerometer::ScriptTilt((frame_++ / kRockFrames) % 2 ? kLeanRight : kLeanLeft);
    Engine::Frame(kFrame);
    if (device_) CanvasRenderer::DrawFrame(*device_);
  }

  int Bodies() const {
    GameMode* game = GameMode::Inst();
    return game && game->fruitsPath ? game->fruitsPath->childCount() : 0;
  }
  int Bubbles() const {
    GameMode* game = GameMode::Inst();
    const ParticleEmitter* fx = game && game->bubbleObj ? game->bubbleObj->GetComponent<ParticleEmitter>() : nullptr;
    return fx ? static_cast<int>(fx->particles().size()) : 0;
  }

 private:
  std::unique_ptr<render::Device> device_;
  long long frame_ = 0;
  bool ok_ = false;
};

void RunGameFrames(benchmark::State& state, bool draw) {
  GameScreen screen(draw);
  if (!screen.ok()) {
    state.SkipWithError("the Main scene did not load");
    return;
  }
  const AllocMeter meter;
  for (auto _ : state) screen.Frame();
  state.counters["allocs"] = meter.PerIteration(state.iterations());
  state.counters["bodies"] = screen.Bodies();
  state.counters["bubbles"] = screen.Bubbles();
}

void BM_GameScreenFrame(benchmark::State& state) { RunGameFrames(state, false); }
BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_GameScreenFrameDrawn(benchmark::State& state) { RunGameFrames(state, true); }
BENCHMARK(BM_GameScreenFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
