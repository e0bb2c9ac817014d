#pragma once
// Small stand-ins for the two ad networks. The test decides what is loaded and ready and
// raises the networks' events itself, on a real worker thread (OnWorker), as the networks do.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdMobSdk.h"
#include "platform/ads/SecondNetworkSdk.h"

namespace ads_test {

// Runs `raise` on a thread of its own and waits for it, as a network's worker would raise
// an event between two frames.
inline void OnWorker(const std::function<void()>& raise) {
  std::thread worker(raise);
  worker.join();
}

class FakeInterstitial final : public adsdk::InterstitialAd {
 public:
  std::atomic<bool> loaded{false};
  int loads = 0, shows = 0, destroys = 0;
  void LoadAd(const adsdk::AdRequest&) override { ++loads; }
  bool IsLoaded() const override { return loaded; }
  void Show() override {
    ++shows;
    loaded = false;
  }
  void Destroy() override { ++destroys; }
};

class FakeRewarded final : public adsdk::RewardedAd {
 public:
  std::atomic<bool> loaded{false};
  int loads = 0, shows = 0;
  void LoadAd(const adsdk::AdRequest&) override { ++loads; }
  bool IsLoaded() const override { return loaded; }
  void Show() override {
    ++shows;
    loaded = false;
  }
};

class FakeBanner final : public adsdk::BannerView {
 public:
  int loads = 0, hides = 0, destroys = 0;
  void LoadAd(const adsdk::AdRequest&) override { ++loads; }
  void Hide() override { ++hides; }
  void Show() override {}
  void Destroy() override { ++destroys; }
};

class FakeAdMob final : public adsdk::AdMobSdk {
 public:
  bool interstitialsLoad = false;  // new interstitials report themselves loaded
  bool rewardedLoads = false;
  std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
  std::vector<std::shared_ptr<FakeRewarded>> rewarded;
  std::vector<std::shared_ptr<FakeBanner>> banners;
  std::vector<std::string> unitIds;

  std::shared_ptr<adsdk::InterstitialAd> CreateInterstitial(const std::string& id) override {
    unitIds.push_back(id);
    interstitials.push_back(std::make_shared<FakeInterstitial>());
    interstitials.back()->loaded = interstitialsLoad;
    return interstitials.back();
  }
  std::shared_ptr<adsdk::RewardedAd> CreateRewardedAd(const std::string& id) override {
    unitIds.push_back(id);
    rewarded.push_back(std::make_shared<FakeRewarded>());
    rewarded.back()->loaded = rewardedLoads;
    return rewarded.back();
  }
  std::shared_ptr<adsdk::BannerView> CreateBannerView(const std::string& id, adsdk::AdSize, adsdk::AdPosition) override {
    unitIds.push_back(id);
    banners.push_back(std::make_shared<FakeBanner>());
    return banners.back();
  }
};

class FakeSecondNetwork final : public adsdk::SecondNetworkSdk {
 public:
  std::vector<std::string> ready;  // placements that report themselves ready
  std::vector<std::string> shown;  // placements shown, in order (banners included)
  std::string gameId;
  int initializations = 0;
  bool bannerUp = false;
  int bannerHides = 0;

  void Initialize(const std::string& id, bool) override {
    gameId = id;
    ++initializations;
  }
  bool IsInitialized() const override { return initializations > 0; }
  mutable int readyQuestions = 0;
  bool IsReady(const std::string& placement) const override {
    ++readyQuestions;
    for (const auto& r : ready) {
      if (r == placement) return true;
    }
    return false;
  }
  void Show(const std::string& placement, const adsdk::ShowOptions&) override { shown.push_back(placement); }
  void SetBannerPosition(adsdk::BannerPosition) override {}
  void ShowBanner(const std::string& placement) override {
    shown.push_back(placement);
    bannerUp = true;
  }
  bool IsBannerLoaded() const override { return bannerUp; }
  void HideBanner(bool) override {
    ++bannerHides;
    bannerUp = false;
  }
};

}  // namespace ads_test
