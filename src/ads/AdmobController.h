#pragma once
// The game's ad controller: interstitials offered at every screen change and fruit, held
// back by a pacing gate, from either network; AdMob's rewarded ads with a result callback;
// the start screen's banner, with the second network's banner as the fallback. It is not the
// only caller of the networks: the offer popup (progress/NokAdsPopup) asks the second network
// for its rewarded video itself when AdMob has none to show, and takes the answer across the
// threads with an SdkHandover as this controller does. One
// controller lives for the whole run (later copies remove themselves as they wake) and the
// game reaches it through the static operations. It also keeps the game's time scale across
// focus changes (an ad that opens takes the focus away).
//
// The networks raise their events on their own worker threads. Handlers only record an
// outcome in an atomic cell; the work runs on the main thread in the dispatch routines.
#include <functional>
#include <memory>
#include <string>

#include "ads/SdkHandover.h"
#include "platform/ads/AdMobSdk.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Ads {

// The result of a rewarded ad.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class AdmobController : public Component {
  GLASSFUL_COMPONENT(AdmobController)
 public:
  // What a rewarded ad's events recorded, waiting to run on the main thread.
  enum class RewardOutcome { None, Failed, Skipped, Finished };
  // What a banner's events recorded.
  enum class BannerOutcome { None, Loaded, FailedToLoad };

  static constexpr const char* FIRST_LAUNCH_KEY = "first_launch";
  static constexpr const char* SECOND_INTERSTITIAL = "Android_Interstitial";
  static constexpr const char* SECOND_BANNER = "Banner_Android";

  std::string bannerId;     // the first network's ad unit ids
  std::string interId;
  std::string rewardId;
  std::string secondAdsId;  // the game id the second network starts with
  float timeoutAds = 20;           // game seconds between interstitial attempts
  float delayAfterRewardAds = 20;  // game seconds closed by RestartTimerRewardAd
  float admobBannerWaitTime = 20;  // real seconds a banner request waits before the fallback
  float firstDelayNoShowAds = 20;  // first run: no interstitial, and every pacing wait, this long
  bool isFirstLaunch = true;       // set as it wakes: no "first_launch" key yet

  std::shared_ptr<adsdk::InterstitialAd> interstitial;
  std::shared_ptr<adsdk::BannerView> bannerView;
  std::shared_ptr<adsdk::RewardedAd> rewardedAd;
  std::function<void(ShowResult)> callback;  // of the rewarded show in progress
  SdkHandover<RewardOutcome> rewardEvent;
  SdkHandover<BannerOutcome> bannerEvent;    // of the latest banner request
  std::function<bool()> waitUntil;           // the latest request's outcome is recorded
  std::function<void()> admobTimeOut;        // the latest request's fallback, until an outcome runs

  inline static Ref<AdmobController> instance;  // the one controller, or empty
  inline static float timeScaleSave = 1;        // the time scale when the focus went

  bool timeout = true;  // the pacing gate: true lets an interstitial be attempted

  // Attempts an interstitial when the gate is open; never fails, never blocks.
  static void ShowInterstitial();
  // True when the first network's rewarded ad reports itself loaded.
  static bool isRewardLoaded();
  // Shows the rewarded ad; `callback` later gets one result on the main thread (Failed at
  // the end of this frame when nothing is loaded).
  static void ShowReward(std::function<void(ShowResult)> callback);
  // Drops the first network's banner and interstitial: interstitials come from the second
  // network from now on.
  static void DisableAds();

  void RequestBanner();
  void RemoveBanner();
  void HideAdMobBanner();
  void ShowSecondBanner();
  void RestartTimerInterstitialAd();
  void RestartTimerRewardAd();

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focus) override;

 private:
  enum class InterstitialOutcome { None, Closed };

  static adsdk::AdRequest adRequest() { return {}; }
  static AdmobController* Instance(const char* operation);

  void TakeMissingIds();
  void RequestInterstitial();
  void RequestRewardedAd();
  void RequestRewardBasedVideo();
  void Show();
  void ShowRewardInternal(std::function<void(ShowResult)> given);
  void RunRewardEvent();
  void OnInterstitialClosed();
  void AdmobBannerLoaded();
  void AdmobBannerFailedToLoad();
  void RunBannerEvent(BannerOutcome outcome);

  Routine CrtDelayFirstLaunch();
  Routine TimeoutRoutine();
  Routine DelayAfterRewardShow();
  Routine DispatchRewardEvent();
  Routine DispatchBannerEvent();
  Routine AdmobBannerLoadTimeoutRoutine();
  Routine ShowBannerWhenReady();

  // The AdMob interstitial's close arrives on the worker thread; its work runs in Update.
  SdkHandover<InterstitialOutcome> interstitialEvent_;
  int closeHandler_ = 0;
};

}  // namespace Ads
