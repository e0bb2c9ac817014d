// Steady-state cost of the ad controller's per-frame dispatch while nothing is pending: a
// rewarded ad is up and has not answered (its dispatch looks at the end of every frame), a
// banner request waits for its banner (looked at once a frame) and its real-time fallback,
// and the pacing wait runs. One Engine::Frame per iteration; reports
//   allocs    heap allocations through operator new per frame (must stay 0),
//   routines  routines still waiting at the end.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocCounter.h"
#include "ads/AdmobController.h"
#include "platform/ads/AdNetworks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/prefs/Prefs.h"

namespace {

// A network that takes every request and never answers: everything stays pending.
class SilentRewarded final : public adsdk::RewardedAd {
 public:
  void LoadAd(const adsdk::AdRequest&) override {}
  bool IsLoaded() const override { return true; }
  void Show() override {}
};
class SilentBanner final : public adsdk::BannerView {
 public:
  void LoadAd(const adsdk::AdRequest&) override {}
  void Hide() override {}
  void Show() override {}
  void Destroy() override {}
};
class SilentInterstitial final : public adsdk::InterstitialAd {
 public:
  void LoadAd(const adsdk::AdRequest&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
  void Destroy() override {}
};
class SilentAdMob final : public adsdk::AdMobSdk {
 public:
  std::shared_ptr<adsdk::InterstitialAd> CreateInterstitial(const std::string&) override {
    return std::make_shared<SilentInterstitial>();
  }
  std::shared_ptr<adsdk::RewardedAd> CreateRewardedAd(const std::string&) override {
    return std::make_shared<SilentRewarded>();
  }
  std::shared_ptr<adsdk::BannerView> CreateBannerView(const std::string&, adsdk::AdSize, adsdk::AdPosition) override {
    return std::make_shared<SilentBanner>();
  }
};

constexpr float kFrame = 1.f / 60.f;

void BM_AdControllerFrameWithNothingPending(benchmark::State& state) {
  Engine::Reset();
  Prefs::OpenInMemory();
  Prefs::SetInt(Ads::AdmobController::FIRST_LAUNCH_KEY, 1);  // a later run: no first-run write
  adsdk::InstallAdMob(std::make_shared<SilentAdMob>());
  SceneManager::CreateScene("Main");
  auto* controller = GameObject::Create("AdmobController")->AddComponent<Ads::AdmobController>();
  Engine::Frame(kFrame);  // start-up: the networks are asked for their ads
  controller->timeoutAds = 1e6f;
  controller->admobBannerWaitTime = 1e6f;
  Ads::AdmobController::ShowInterstitial();  // the pacing wait runs
  Ads::AdmobController::ShowReward([](Ads::ShowResult) {});
  controller->RequestBanner();
  for (int i = 0; i < 10; ++i) Engine::Frame(kFrame);

  const AllocMeter meter;
  for (auto _ : state) Engine::Frame(kFrame);
  state.counters["allocs"] = meter.PerIteration(state.iterations());
  state.counters["routines"] = static_cast<double>(Routines::RunningCount());

  Engine::Reset();
  adsdk::ResetNetworks();
  Prefs::Close();
}
BENCHMARK(BM_AdControllerFrameWithNothingPending);

}  // namespace
