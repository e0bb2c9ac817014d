#pragma once
// The simulated AdMob network. Loads take their configured time and may find no ad or fail;
// each outcome, and every event, is raised on the network's worker thread. Showing a loaded
// interstitial or rewarded ad puts up the full-screen overlay (AdOverlay.h); a banner view
// shows itself as a strip at the bottom of the window once loaded.
//
// Banner views live, as on a phone, until the game destroys them: a view the game simply
// drops stays on screen.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ads/AdMobSdk.h"
#include "platform/ads/SimCore.h"

namespace adsdk {

class SimBannerView;

class SimAdMob final : public AdMobSdk {
 public:
  static constexpr const char* kNetworkName = "AdMob";

  SimAdMob(AdMobSettings settings, std::uint32_t seed, AdWorker::Clock clock = AdWorker::Clock::Stepped);
  ~SimAdMob() override;  // stops the worker

  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;

  // Each frame, on the main thread: hands the worker the time (see AdWorker::Advance) and
  // brings the banner strips in step with their views.
  void Frame(double now);
  AdWorker& worker() { return core_->worker; }
  const AdMobSettings& settings() const { return settings_; }
  // Banner views on screen or waiting to be (not destroyed).
  std::size_t LiveBannerCount() const { return banners_.size(); }

 private:
  std::shared_ptr<SimCore> core_;
  AdMobSettings settings_;
  std::vector<std::shared_ptr<SimBannerView>> banners_;
};

}  // namespace adsdk
