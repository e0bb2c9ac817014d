// The simulated networks' part of every frame: handing both workers the frame's time and
// waiting until they have caught up, with nothing due and with a banner on screen. `allocs`,
// the heap allocations per frame, must stay 0.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/SimNetworks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"

namespace {

adsdk::AdsConfig Fills() {
  adsdk::AdKindSettings ad{1, 0.1f, 0, 2};
  adsdk::AdsConfig c;
  c.admob = {"b", "i", "r", ad, ad, ad};
  c.second.gameId = "g";
  c.second.placements = {{"Banner_Android", adsdk::AdKind::Banner, ad}};
  return c;
}

void RunFrames(benchmark::State& state, double& now) {
  AllocMeter meter;
  for (auto _ : state) {
    now += 1.0 / 60.0;
    adsdk::sim::Frame(now);
  }
  state.counters["allocs"] = meter.PerIteration(state.iterations());
}

void BM_NetworksFrameNothingDue(benchmark::State& state) {
  Engine::Reset();
  SceneManager::CreateScene("Bench");
  adsdk::sim::Install(Fills(), 1);
  double now = 0;
  RunFrames(state, now);
  adsdk::sim::Uninstall();
  Engine::Reset();
}
BENCHMARK(BM_NetworksFrameNothingDue);

void BM_NetworksFrameWithBannersUp(benchmark::State& state) {
  Engine::Reset();
  SceneManager::CreateScene("Bench");
  adsdk::sim::Install(Fills(), 1);
  auto banner = adsdk::AdMob().CreateBannerView("b", adsdk::AdSize::SmartBanner, adsdk::AdPosition::Bottom);
  banner->LoadAd({});
  adsdk::SecondNetwork().Initialize("g", false);
  adsdk::SecondNetwork().ShowBanner("Banner_Android");
  double now = 0;
  for (int i = 0; i < 30; ++i) adsdk::sim::Frame(now += 1.0 / 60.0);  // both banners loaded and up
  RunFrames(state, now);
  banner->Destroy();
  banner.reset();
  adsdk::sim::Uninstall();
  Engine::Reset();
}
BENCHMARK(BM_NetworksFrameWithBannersUp);

}  // namespace
