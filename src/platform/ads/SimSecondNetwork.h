#pragma once
// The simulated second network. Initialising it starts loading every placement of its
// settings; a placement that finds no ad or fails tries again after a while, and one that was
// shown loads again at once. Showing a ready interstitial or rewarded placement puts up the
// full-screen overlay; its result (finished, skipped, failed) goes to the show's callback on
// the worker thread. The banner is a strip at the bottom of the window, up while it is wanted
// and its placement has loaded.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/SecondNetworkSdk.h"
#include "platform/ads/SimCore.h"
#include "platform/engine/Object.h"

class GameObject;

namespace adsdk {

class SimSecondNetwork final : public SecondNetworkSdk {
 public:
  static constexpr const char* kNetworkName = "Second network";

  SimSecondNetwork(SecondNetworkSettings settings, std::uint32_t seed,
                   AdWorker::Clock clock = AdWorker::Clock::Stepped);
  ~SimSecondNetwork() override;  // stops the worker

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId, const ShowOptions& options = {}) override;
  void SetBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
  void ShowBanner(const std::string& placementId) override;
  bool IsBannerLoaded() const override;
  void HideBanner(bool destroy = false) override;

  // Each frame, on the main thread: hands the worker the time and brings the banner strip in
  // step.
  void Frame(double now);
  AdWorker& worker() { return core_->worker; }
  bool BannerOnScreen() const;

 private:
  enum class State { Idle, Loading, Ready, Showing };
  struct Placement {
    PlacementSettings settings;
    std::atomic<State> state{State::Idle};
  };
  Placement* Find(const std::string& name) const;
  Placement* BannerPlacement() const;
  void StartLoad(Placement& p);  // main thread
  void LoadOnWorker(Placement& p);
  void Finish(const ShowOptions& options, SecondShowResult result);
  void SyncBanner();

  std::shared_ptr<SimCore> core_;
  SecondNetworkSettings settings_;
  std::vector<std::unique_ptr<Placement>> placements_;
  bool initialized_ = false;
  BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
  std::string bannerPlacement_;
  bool bannerWanted_ = false;
  Ref<GameObject> bannerStrip_;
};

}  // namespace adsdk
