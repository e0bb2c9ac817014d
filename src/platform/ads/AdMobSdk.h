#pragma once
// The first ad network, as its SDK presents itself: interstitials, rewarded ads and banner
// views, each made for an ad unit id and loaded with a request. Every event is raised on the
// network's worker thread, never on the main thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdEvent.h"

namespace adsdk {

// What a load asks for; the game always sends an empty one.
struct AdRequest {
  std::vector<std::string> keywords;
};

enum class AdSize { SmartBanner };
enum class AdPosition { Bottom };

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  AdEvent<> OnAdLoaded;
  AdEvent<> OnAdFailedToLoad;
  AdEvent<> OnAdClosed;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  AdEvent<> OnAdLoaded;
  AdEvent<> OnAdFailedToLoad;
  AdEvent<> OnAdFailedToShow;  // reported loaded, but could not be shown
  AdEvent<> OnUserEarnedReward;
  AdEvent<> OnAdClosed;
};

// A banner shows itself once it has loaded.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Hide() = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  AdEvent<> OnAdLoaded;
  AdEvent<> OnAdFailedToLoad;
};

class AdMobSdk {
 public:
  virtual ~AdMobSdk() = default;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                       AdPosition position) = 0;
};

}  // namespace adsdk
