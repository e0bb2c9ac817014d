// Script commands to look at the simulated networks without the game's ad controller:
//   ad-show admob-interstitial | admob-rewarded | second-interstitial | second-rewarded
//       loads the advertisement (or waits for the placement) and shows it once it is ready
//   ad-banner admob | second | off
//       puts a banner up as soon as it has loaded, or takes both down
#include <memory>
#include <string>

#include "platform/ads/AdNetworks.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/input/Script.h"
#include "platform/run/RunHooks.h"

namespace {

// What the script has asked for and not yet seen through. An empty pointer or placement name means
// nothing is waiting there, so a new request of the same sort replaces the one before it.
struct Pending {
  std::shared_ptr<adsdk::InterstitialAd> interstitial;
  std::shared_ptr<adsdk::RewardedAd> rewarded;
  std::string placement;  // the second network's, waiting until it is ready
  std::shared_ptr<adsdk::BannerView> banner;
  FrameLoop::HookId hook = 0;
};
Pending& P() {
  static Pending p;
  return p;
}

constexpr const char* kPlacementInterstitial = "Android_Interstitial";
constexpr const char* kPlacementRewarded = "rewardedVideo";
constexpr const char* kPlacementBanner = "Banner_Android";

// Runs each frame in the Update phase and polls, so the commands can return at once instead of
// waiting for a load.
void ShowWhatIsReady() {
  Pending& p = P();
  // The slot is emptied before Show, so one request leads to one attempt. An ad whose load failed
  // never reports loaded and stays in its slot until replaced or forgotten.
  if (p.interstitial && p.interstitial->IsLoaded()) std::exchange(p.interstitial, nullptr)->Show();
  if (p.rewarded && p.rewarded->IsLoaded()) std::exchange(p.rewarded, nullptr)->Show();
  if (!p.placement.empty() && adsdk::SecondNetwork().IsReady(p.placement)) {
    adsdk::SecondNetwork().Show(std::exchange(p.placement, {}));
  }
}

// Leaves a network that is already initialised alone, so a game id given earlier is not replaced
// by "script".
void EnsureSecondInitialized() {
  if (!adsdk::SecondNetwork().IsInitialized()) adsdk::SecondNetwork().Initialize("script", false);
}

void AdShow(const ScriptCommand& c) {
  const std::string& what = c.args.at(0);
  Pending& p = P();
  if (what == "admob-interstitial") {
    p.interstitial = adsdk::AdMob().CreateInterstitial("script-interstitial");
    p.interstitial->LoadAd({});
  } else if (what == "admob-rewarded") {
    p.rewarded = adsdk::AdMob().CreateRewardedAd("script-rewarded");
    p.rewarded->LoadAd({});
  } else if (what == "second-interstitial" || what == "second-rewarded") {
    EnsureSecondInitialized();
    p.placement = what == "second-interstitial" ? kPlacementInterstitial : kPlacementRewarded;
  }
}

void AdBanner(const ScriptCommand& c) {
  const std::string& what = c.args.at(0);
  Pending& p = P();
  if (what == "admob") {
    if (p.banner) p.banner->Destroy();
    p.banner = adsdk::AdMob().CreateBannerView("script-banner", adsdk::AdSize::SmartBanner, adsdk::AdPosition::Bottom);
    p.banner->LoadAd({});
  } else if (what == "second") {
    EnsureSecondInitialized();
    adsdk::SecondNetwork().SetBannerPosition(adsdk::BannerPosition::BottomCenter);
    adsdk::SecondNetwork().ShowBanner(kPlacementBanner);
  } else if (what == "off") {
    if (p.banner) std::exchange(p.banner, nullptr)->Destroy();
    adsdk::SecondNetwork().HideBanner(false);
  }
}

void Register(const Options&) {
  // The words are checked as the script is read: a wrong one stops the run before it starts.
  Script::Register("ad-show", {"one of:admob-interstitial|admob-rewarded|second-interstitial|second-rewarded", AdShow});
  Script::Register("ad-banner", {"one of:admob|second|off", AdBanner});
  P().hook = FrameLoop::AddHook(FramePhase::Update, ShowWhatIsReady);
}

void Forget(const Options&) {
  // Must come before the reset below, which wipes the id. An id of 0 means no hook was added.
  if (P().hook) FrameLoop::RemoveHook(P().hook);
  P() = Pending{};
}

[[maybe_unused]] const bool kRegistered = RunHooks::Add({.setup = Register, .finish = Forget});

}  // namespace
