// The game screen in a window as a player meets it: frame after frame paced the way the
// window's loop paces them, and the switch from the start screen to the game screen. Run it
// under a display (scripts/speed-table.sh starts Xvfb and prints these as one table):
//   BM_WindowFrames/W/H/G        600 frames of eight pieces in a W x H window, drawn on the
//                                CPU (G = 0, as the game draws on a software renderer) or by
//                                the renderer itself (G = 1), vsync off and each frame
//                                followed by the FramePacer's wait. It reports per frame
//                                  cpu      the process's CPU time (driver threads included), ms
//                                  median, p99  the busy time (the frame without the wait), ms
//                                  p99x     p99 / median
//                                  cpuP99x  the same for the CPU time each frame took (all
//                                           threads): near p99x when slow frames did more
//                                           work or the same work cost more, not waited
//                                  fps      frames a second the paced loop reached
//                                  draws, uploads, filters   the device's draw calls, pictures
//                                           sent to the renderer, and sampling changes
//                                  hidden   drawings cut because a later opaque one hides them
//                                  filled   millions of pixels the renderer was asked to fill
//   BM_WindowStillFrames/W/H/G   the same, with the scene standing still: one frame's drawing
//                                600 times over, so its spread (p99x) is what the drawing
//                                path and the machine add when the work does not change
//   BM_SwitchToGame/W/H/G        the start screen, its loading screen until the bar is full,
//                                then the frames until the game screen has been drawn once,
//                                each in a new window with the raster cache a second start
//                                has. It reports, over five switches, the median and the worst
//                                of the slowest frame from the full bar to the game screen's
//                                first drawing (switchMedian, switchWorst), the slowest
//                                loading-screen frame (loadingWorst), and the game screen's
//                                median frame after (gameMedian), all in ms.
// Both skip when there is no display.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

#include "app/LoadScreen.h"
#include "game/BenchGameScreen.h"
#include "platform/engine/Assets.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/Scene.h"
#include "platform/render/RasterCache.h"
#include "platform/runtime/FramePacer.h"

namespace {

using namespace bench_game;

constexpr int kFrames = 600;
constexpr int kSwitches = 5;
constexpr int kDisplayHz = 60;

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double ProcessCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The value below which `share` of the values lie (the nearest rank).
double Quantile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(rank, values.size() - 1)];
}

render::WindowDrawing DrawingOf(const benchmark::State& state) {
  return state.range(2) ? render::WindowDrawing::Gpu : render::WindowDrawing::Auto;
}

// The window loop's wait after a frame, as the window backend does it.
void WaitLikeTheWindow(FramePacer& pacer) {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 wait = pacer.WaitAfterFrame(SDL_GetPerformanceCounter(), frequency, kDisplayHz, false);
  if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000 / frequency));
}

// The device's counts summed over frames. Builds whose device does not count uploads and
// sampling changes (older ones, measured beside this) report none.
struct DeviceTotals {
  long long draws = 0, uploads = 0, filters = 0, hidden = 0;
  double filled = 0;
  bool counted = false, cut = false;
  template <typename Stats>
  void Add(const Stats& s) {
    draws += s.batches;
    if constexpr (requires { s.uploads + s.filterChanges; }) {
      uploads += s.uploads;
      filters += s.filterChanges;
      counted = true;
    }
    if constexpr (requires { s.hidden + s.filled; }) {
      hidden += s.hidden;
      filled += s.filled;
      cut = true;
    }
  }
};

// What a frame does in the loop below: the scene steps and is drawn, or (still) the scene
// as it stands is drawn again.
enum class SceneMotion { Moving, Still };

void RunWindowFrames(benchmark::State& state, SceneMotion motion) {
  TestWindow window(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!window.get()) {
    state.SkipWithError("no display for a window");
    return;
  }
  GameScreen screen(8, render::Device::CreateForWindow(window.get(), DrawingOf(state)));
  if (!screen.ok() || !screen.device()) {
    state.SkipWithError("the game screen could not be drawn in a window");
    return;
  }
  std::vector<double> busy, frameCpu;
  busy.reserve(kFrames);
  frameCpu.reserve(kFrames);
  DeviceTotals totals;
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    FramePacer pacer;
    busy.clear();
    frameCpu.clear();
    const double cpuStart = ProcessCpuMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
      const double frameCpuStart = ProcessCpuMilliseconds();
      const auto frameStart = std::chrono::steady_clock::now();
      if (motion == SceneMotion::Still) {
        screen.Draw();
      } else {
        screen.Frame();
      }
      busy.push_back(Milliseconds(std::chrono::steady_clock::now() - frameStart));
      frameCpu.push_back(ProcessCpuMilliseconds() - frameCpuStart);
      totals.Add(screen.device()->Stats());
      WaitLikeTheWindow(pacer);
    }
    wall += Milliseconds(std::chrono::steady_clock::now() - start);
    cpu += ProcessCpuMilliseconds() - cpuStart;
  }
  const double frames = static_cast<double>(kFrames) * static_cast<double>(state.iterations());
  const double median = Quantile(busy, 0.5), p99 = Quantile(busy, 0.99);
  state.counters["cpu"] = cpu / frames;
  state.counters["median"] = median;
  state.counters["p99"] = p99;
  state.counters["p99x"] = median > 0 ? p99 / median : 0;
  const double cpuMedian = Quantile(frameCpu, 0.5);
  state.counters["cpuP99x"] = cpuMedian > 0 ? Quantile(frameCpu, 0.99) / cpuMedian : 0;
  state.counters["fps"] = wall > 0 ? frames * 1000 / wall : 0;
  state.counters["draws"] = static_cast<double>(totals.draws) / frames;
  if (totals.counted) {
    state.counters["uploads"] = static_cast<double>(totals.uploads) / frames;
    state.counters["filters"] = static_cast<double>(totals.filters) / frames;
  }
  if (totals.cut) {
    state.counters["hidden"] = static_cast<double>(totals.hidden) / frames;
    state.counters["filled"] = totals.filled / frames / 1e6;
  }
  state.counters["cpuDrawn"] = screen.device()->DrawsOnCpu() ? 1 : 0;
}

void BM_WindowFrames(benchmark::State& state) { RunWindowFrames(state, SceneMotion::Moving); }
void BM_WindowStillFrames(benchmark::State& state) { RunWindowFrames(state, SceneMotion::Still); }

// Both sizes on both drawing paths, each run once with its own counters.
void WindowSizesAndPaths(benchmark::internal::Benchmark* b) {
  b->Args({540, 960, 0})
      ->Args({1080, 1920, 0})
      ->Args({540, 960, 1})
      ->Args({1080, 1920, 1})
      ->Iterations(1)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_WindowFrames)->Apply(WindowSizesAndPaths);
BENCHMARK(BM_WindowStillFrames)->Apply(WindowSizesAndPaths);

// Rasters kept between starts, in a folder of their own, as a second start of the game has
// them (the first switch fills it).
class SecondStartRasters {
 public:
  SecondStartRasters() : folder_(std::filesystem::temp_directory_path() / "glassful-bench-rasters") {
    render::RasterCache::SetFolder(folder_);
    render::RasterCache::SetBundledFolder(Assets::Path(render::RasterCache::kBundledFolderName));
  }
  ~SecondStartRasters() {
    render::RasterCache::SetFolder({});
    render::RasterCache::SetBundledFolder({});
  }
  SecondStartRasters(const SecondStartRasters&) = delete;
  SecondStartRasters& operator=(const SecondStartRasters&) = delete;

 private:
  std::filesystem::path folder_;
};

struct SwitchTimes {
  double loadingWorst = 0;  // the slowest frame while the bar fills
  double switchWorst = 0;   // the slowest frame from the full bar to the game screen drawn
  double gameMedian = 0;    // the game screen's frames after
  bool ok = false;
};

// One frame drawn, timed.
double TimedFrame(render::Device& device) {
  const auto start = std::chrono::steady_clock::now();
  Engine::Frame(kFrame);
  CanvasRenderer::DrawFrame(device);
  return Milliseconds(std::chrono::steady_clock::now() - start);
}

bool GameScreenShown() { return SceneManager::GetActiveScene()->name() == LoadScreen::SCENE_NAME; }

SwitchTimes SwitchOnce(int width, int height, render::WindowDrawing drawing) {
  SwitchTimes times;
  TestWindow window(width, height);
  auto device = window.get() ? render::Device::CreateForWindow(window.get(), drawing) : nullptr;
  if (!device) return times;
  rx::EndAllTimeSubscriptions();
  tween::KillAll();
  Engine::Reset();
  Prefs::OpenInMemory();
  if (!SceneManager::LoadScene("Menu")) return times;
  for (int i = 0; i < 30; ++i) TimedFrame(*device);  // the start screen settles
  LoadScreen::Load();
  const LoadScreen* loading = FindFirstInLoadedScene<LoadScreen>();
  for (int i = 0; i < 600 && loading && !loading->isCanLoad(); ++i) {
    times.loadingWorst = std::max(times.loadingWorst, TimedFrame(*device));
  }
  // From the frame after the bar is full until the first frame that drew the game screen.
  for (int i = 0; i < 60; ++i) {
    const bool shownBefore = GameScreenShown();
    times.switchWorst = std::max(times.switchWorst, TimedFrame(*device));
    if (shownBefore) {
      times.ok = true;
      break;
    }
  }
  std::vector<double> game;
  for (int i = 0; i < 60; ++i) game.push_back(TimedFrame(*device));
  times.gameMedian = Quantile(game, 0.5);
  tween::KillAll();
  rx::EndAllTimeSubscriptions();
  Engine::Reset();
  Physics2D::Reset();
  Prefs::Close();
  return times;
}

void BM_SwitchToGame(benchmark::State& state) {
  if (TestWindow probe(8, 8); !probe.get()) {
    state.SkipWithError("no display for a window");
    return;
  }
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const SecondStartRasters rasters;
  std::vector<double> switches, loading, game;
  bool ok = SwitchOnce(width, height, DrawingOf(state)).ok;  // the first start fills the raster cache
  for (auto _ : state) {
    for (int i = 0; i < kSwitches && ok; ++i) {
      const SwitchTimes t = SwitchOnce(width, height, DrawingOf(state));
      ok = t.ok;
      switches.push_back(t.switchWorst);
      loading.push_back(t.loadingWorst);
      game.push_back(t.gameMedian);
    }
  }
  if (!ok) {
    state.SkipWithError("the game screen did not come in");
    return;
  }
  state.counters["switchMedian"] = Quantile(switches, 0.5);
  state.counters["switchWorst"] = Quantile(switches, 1);
  state.counters["loadingWorst"] = Quantile(loading, 1);
  state.counters["gameMedian"] = Quantile(game, 0.5);
}
BENCHMARK(BM_SwitchToGame)->Apply(WindowSizesAndPaths);

}  // namespace
