// Steady-state cost of one frame of the game screen: the Main scene with a full glass of cola
// (rising bubbles), pieces resting in it, and the phone rocking gently between 15 degrees left
// and right, so that every tilt step takes a new reading, turns and moves the liquid, and turns
// the gravity the bodies fall along, without pouring. One Engine::Frame per iteration:
//   BM_GameScreenFrame            eight pieces, without drawing
//   BM_GameScreenFrameDrawn       eight pieces, the canvas drawn on the software renderer at
//                                 540 x 960
//   BM_GameScreenPieces/N         N pieces (0, 8, 32, 64) without drawing, so that the cost
//   BM_GameScreenPiecesDrawn/N    per piece shows and stays linear; the same drawn
//   BM_GameScreenWindow/W/H       eight pieces drawn in a W x H window with vsync off, the
//                                 process's CPU time (driver threads included) per frame,
//                                 the frames drawn as the game chooses (on the CPU where the
//                                 renderer is software, as under Xvfb); skipped without a
//                                 display. Run it under Xvfb (one line):
//                                   xvfb-run -a -s '-screen 0 1920x2000x24'
//                                     build/release/bin/glassful_bench --benchmark_filter=Window
//   BM_GameScreenWindowGpu/W/H    the same with every picture drawn by the renderer itself
//   BM_GameScreenControls         eight pieces with the fruit pad open and the camera picture
//   BM_GameScreenControlsDrawn    (a test-pattern camera) behind the glass; headless, then drawn
//   BM_MenuToGame                 the switch from the start scene to the game scene: loading
//                                 the scene and its first two frames (the screen's start),
//                                 without the loading bar's set time
// The pieces settle before timing starts, without drawing (what a frame does never depends
// on whether it is drawn). Each reports
//   allocs   heap allocations through operator new per frame,
//   bodies   pieces still in the glass at the end,
//   bubbles  rising bubbles alive at the end,
//   cpuDrawn (window benchmarks) 1 when the frames were drawn on the CPU, 0 by the renderer.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocCounter.h"
#include "game/BenchGameScreen.h"

namespace {

using namespace bench_game;

void RunGameFrames(benchmark::State& state, int pieces, std::unique_ptr<render::Device> device, bool wantDevice,
                   Extras extras = {}) {
  if (wantDevice && !device) {
    state.SkipWithError("no drawing device");
    return;
  }
  GameScreen screen(pieces, std::move(device), extras);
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

std::unique_ptr<render::Device> Headless() { return render::Device::CreateHeadless(540, 960); }

void BM_GameScreenFrame(benchmark::State& state) { RunGameFrames(state, 8, nullptr, false); }
BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_GameScreenFrameDrawn(benchmark::State& state) { RunGameFrames(state, 8, Headless(), true); }
BENCHMARK(BM_GameScreenFrameDrawn)->Unit(benchmark::kMillisecond);

void BM_GameScreenControls(benchmark::State& state) { RunGameFrames(state, 8, nullptr, false, {true, true}); }
BENCHMARK(BM_GameScreenControls)->Unit(benchmark::kMicrosecond);

void BM_GameScreenControlsDrawn(benchmark::State& state) { RunGameFrames(state, 8, Headless(), true, {true, true}); }
BENCHMARK(BM_GameScreenControlsDrawn)->Unit(benchmark::kMillisecond);

void BM_MenuToGame(benchmark::State& state) {
  rx::EndAllTimeSubscriptions();
  tween::KillAll();
  Engine::Reset();
  Prefs::OpenInMemory();
  bool ok = true;
  for (auto _ : state) {
    state.PauseTiming();
    ok = ok && SceneManager::LoadScene("Menu");
    Engine::Frame(kFrame);
    state.ResumeTiming();
    ok = ok && SceneManager::LoadScene("Main");
    Engine::Frame(kFrame);
    Engine::Frame(kFrame);
  }
  if (!ok) state.SkipWithError("a scene did not load");
  tween::KillAll();
  rx::EndAllTimeSubscriptions();
  Engine::Reset();
  Prefs::Close();
}
BENCHMARK(BM_MenuToGame)->Unit(benchmark::kMillisecond);

void BM_GameScreenPieces(benchmark::State& state) {
  RunGameFrames(state, static_cast<int>(state.range(0)), nullptr, false);
}
BENCHMARK(BM_GameScreenPieces)->Arg(0)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_GameScreenPiecesDrawn(benchmark::State& state) {
  RunGameFrames(state, static_cast<int>(state.range(0)), Headless(), true);
}
BENCHMARK(BM_GameScreenPiecesDrawn)->Arg(0)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);

void RunInWindow(benchmark::State& state, render::WindowDrawing drawing) {
  TestWindow window(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!window.get()) {
    state.SkipWithError("no display for a window");
    return;
  }
  auto device = render::Device::CreateForWindow(window.get(), drawing);
  const bool onCpu = device && device->DrawsOnCpu();
  RunGameFrames(state, 8, std::move(device), true);
  state.counters["cpuDrawn"] = onCpu ? 1 : 0;
}

void BM_GameScreenWindow(benchmark::State& state) { RunInWindow(state, render::WindowDrawing::Auto); }
BENCHMARK(BM_GameScreenWindow)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_GameScreenWindowGpu(benchmark::State& state) { RunInWindow(state, render::WindowDrawing::Gpu); }
BENCHMARK(BM_GameScreenWindowGpu)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
