#include "platform/ads/AdNetworks.h"

namespace adsdk {
namespace {

// Networks with no fill: loads never finish, nothing is ever ready.
class NoFillInterstitial final : public InterstitialAd {
 public:
  void LoadAd(const AdRequest&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
  void Destroy() override {}
};
class NoFillRewarded final : public RewardedAd {
 public:
  void LoadAd(const AdRequest&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
};
class NoFillBanner final : public BannerView {
 public:
  void LoadAd(const AdRequest&) override {}
  void Hide() override {}
  void Show() override {}
  void Destroy() override {}
};
class NoFillAdMob final : public AdMobSdk {
 public:
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string&) override {
    // A real object rather than null, so the caller can add handlers and call it as usual; this
    // class raises none of its events.
    return std::make_shared<NoFillInterstitial>();
  }
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string&) override {
    return std::make_shared<NoFillRewarded>();
  }
  std::shared_ptr<BannerView> CreateBannerView(const std::string&, AdSize, AdPosition) override {
    return std::make_shared<NoFillBanner>();
  }
};
class NoFillSecond final : public SecondNetworkSdk {
 public:
  // Initialization is remembered even though no ad ever becomes ready, so code that waits for
  // IsInitialized can go on.
  void Initialize(const std::string&, bool) override { initialized_ = true; }
  bool IsInitialized() const override { return initialized_; }
  bool IsReady(const std::string&) const override { return false; }
  void Show(const std::string&, const ShowOptions&) override {}
  void SetBannerPosition(BannerPosition) override {}
  void ShowBanner(const std::string&) override {}
  bool IsBannerLoaded() const override { return false; }
  void HideBanner(bool) override {}

 private:
  bool initialized_ = false;
};

// Returned by reference so that InstallAdMob can assign through it. The static is made on first
// use, so the slot is filled however early it is asked for.
std::shared_ptr<AdMobSdk>& AdMobSlot() {
  static std::shared_ptr<AdMobSdk> slot = std::make_shared<NoFillAdMob>();
  return slot;
}
std::shared_ptr<SecondNetworkSdk>& SecondSlot() {
  static std::shared_ptr<SecondNetworkSdk> slot = std::make_shared<NoFillSecond>();
  return slot;
}

}  // namespace

AdMobSdk& AdMob() { return *AdMobSlot(); }
SecondNetworkSdk& SecondNetwork() { return *SecondSlot(); }

void InstallAdMob(std::shared_ptr<AdMobSdk> sdk) {
  // The assignment gives up the slot's share of the previous network, so a reference obtained
  // earlier from AdMob() must not be kept across an install.
  AdMobSlot() = sdk ? std::move(sdk) : std::make_shared<NoFillAdMob>();
}
void InstallSecondNetwork(std::shared_ptr<SecondNetworkSdk> sdk) {
  SecondSlot() = sdk ? std::move(sdk) : std::make_shared<NoFillSecond>();
}
void ResetNetworks() {
  InstallAdMob(nullptr);
  InstallSecondNetwork(nullptr);
}

}  // namespace adsdk
