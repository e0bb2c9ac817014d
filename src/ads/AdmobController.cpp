#include "ads/AdmobController.h"

#include "kit/services/NokLab.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdsConfig.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Prefs.h"

namespace Ads {

GLASSFUL_REGISTER_COMPONENT(AdmobController)

namespace {
// Routine names: starting one of these by name stops the one already running.
const std::string kTimeoutRoutine = "TimeoutRoutine";
const std::string kDelayAfterReward = "DelayAfterRewardShow";
const std::string kDispatchBanner = "DispatchBannerEvent";
const std::string kBannerTimeout = "AdmobBannerLoadTimeoutRoutine";
const std::string kSecondInterstitial = AdmobController::SECOND_INTERSTITIAL;
const std::string kSecondBanner = AdmobController::SECOND_BANNER;
constexpr double kSecondBannerPoll = 0.5;  // real seconds between looks at the second banner
}  // namespace

void AdmobController::Fields(FieldVisitor& v) {
  v("bannerId", bannerId);
  v("interId", interId);
  v("rewardId", rewardId);
  v("secondAdsId", secondAdsId);
  v("timeoutAds", timeoutAds);
  v("delayAfterRewardAds", delayAfterRewardAds);
  v("admobBannerWaitTime", admobBannerWaitTime);
  v("firstDelayNoShowAds", firstDelayNoShowAds);
  v("isFirstLaunch", isFirstLaunch);
  v("timeout", timeout);
}

// ---- Start-up ------------------------------------------------------------------------------

void AdmobController::Awake() {
  if (instance) {
    // The controller of an earlier scene lives on; this copy came with a reloaded scene.
    Object::DestroyNow(gameObject());
    return;
  }
  instance = this;
  GameObject* root = gameObject();
  while (root->parentObject()) root = root->parentObject();
  GameObject::KeepAcrossScenes(root);
  isFirstLaunch = !Prefs::HasKey(FIRST_LAUNCH_KEY);
  if (isFirstLaunch) {
    RestartTimerInterstitialAd();
    StartRoutine(CrtDelayFirstLaunch());
  }
}

void AdmobController::Start() {
  TakeMissingIds();
  adsdk::SecondNetwork().Initialize(secondAdsId, false);
  RequestInterstitial();
  RequestRewardedAd();
}

void AdmobController::TakeMissingIds() {
  // The scene may leave the publisher's ids to the build's ad settings.
  const adsdk::AdsConfig& config = adsdk::Config();
  for (auto [field, configured] : {std::pair{&bannerId, &config.admob.bannerId}, std::pair{&interId, &config.admob.interId},
                                   std::pair{&rewardId, &config.admob.rewardId}, std::pair{&secondAdsId, &config.second.gameId}}) {
    if (field->empty()) *field = *configured;
  }
}

void AdmobController::OnDestroy() {
  if (instance == this) instance.Reset();
}

Routine AdmobController::CrtDelayFirstLaunch() {
  co_await WaitGameTime{firstDelayNoShowAds};
  Prefs::SetInt(FIRST_LAUNCH_KEY, 1);
  isFirstLaunch = false;
}

AdmobController* AdmobController::Instance(const char* operation) {
  if (instance) return instance.Get();
  static bool told = false;
  if (!told) {
    told = true;
    Log::Error(std::string("Нет контроллера рекламы, вызов пропущен <b>") + operation + "</b>");
  }
  return nullptr;
}

// ---- Pacing --------------------------------------------------------------------------------

void AdmobController::RestartTimerInterstitialAd() {
  StopRoutine(kTimeoutRoutine);
  StartRoutine(TimeoutRoutine(), kTimeoutRoutine);
}

void AdmobController::RestartTimerRewardAd() {
  StopRoutine(kTimeoutRoutine);
  StopRoutine(kDelayAfterReward);
  StartRoutine(DelayAfterRewardShow(), kDelayAfterReward);
}

Routine AdmobController::TimeoutRoutine() {
  timeout = false;
  co_await WaitGameTime{isFirstLaunch ? firstDelayNoShowAds : timeoutAds};
  timeout = true;
}

Routine AdmobController::DelayAfterRewardShow() {
  timeout = false;
  co_await WaitGameTime{isFirstLaunch ? firstDelayNoShowAds : delayAfterRewardAds};
  timeout = true;
}

// ---- Interstitials -------------------------------------------------------------------------

void AdmobController::ShowInterstitial() {
  AdmobController* self = Instance("ShowInterstitial");
  if (self && self->timeout) self->Show();
}

void AdmobController::RequestInterstitial() {
  interstitial = adsdk::AdMob().CreateInterstitial(interId);
  interstitial->LoadAd(adRequest());
}

void AdmobController::Show() {
  if (interstitial && interstitial->IsLoaded() && !NokLab::IsRu()) {
    auto closed = interstitialEvent_;  // the worker thread only records the close
    closeHandler_ = interstitial->OnAdClosed.Add([closed]() mutable { closed.Set(InterstitialOutcome::Closed); });
    interstitial->Show();
  } else if (adsdk::SecondNetwork().IsReady(kSecondInterstitial)) {
    adsdk::SecondNetwork().Show(kSecondInterstitial);
  }
  RestartTimerInterstitialAd();
}

void AdmobController::OnInterstitialClosed() {
  if (interstitial) interstitial->OnAdClosed.Remove(closeHandler_);
  RequestInterstitial();
}

void AdmobController::Update() {
  // Nothing pending costs one atomic read a frame.
  if (interstitialEvent_.IsSet()) {
    interstitialEvent_.Clear();
    OnInterstitialClosed();
  }
}

// ---- Rewarded ads --------------------------------------------------------------------------

bool AdmobController::isRewardLoaded() {
  AdmobController* self = Instance("isRewardLoaded");
  return self && self->rewardedAd && self->rewardedAd->IsLoaded();
}

void AdmobController::ShowReward(std::function<void(ShowResult)> given) {
  if (AdmobController* self = Instance("ShowReward")) self->ShowRewardInternal(std::move(given));
}

void AdmobController::RequestRewardedAd() {
  rewardedAd = adsdk::AdMob().CreateRewardedAd(rewardId);
  auto outcome = rewardEvent;  // handlers hold the cell, never the controller
  rewardedAd->OnUserEarnedReward.Add([outcome]() mutable { outcome.Set(RewardOutcome::Finished); });
  // A close after the reward leaves the reward in place.
  rewardedAd->OnAdClosed.Add([outcome]() mutable { outcome.SetIfNone(RewardOutcome::Skipped); });
  // Reported loaded but could not be shown: there will be no close, so this is the result.
  rewardedAd->OnAdFailedToShow.Add([outcome]() mutable { outcome.SetIfNone(RewardOutcome::Failed); });
  RequestRewardBasedVideo();
}

void AdmobController::RequestRewardBasedVideo() {
  if (rewardedAd) rewardedAd->LoadAd(adRequest());
}

void AdmobController::ShowRewardInternal(std::function<void(ShowResult)> given) {
  rewardEvent.Clear();
  // The callback is kept for the outcome to call: the given one in both branches.
  callback = std::move(given);
  StartRoutine(DispatchRewardEvent());
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
  } else {
    rewardEvent.Set(RewardOutcome::Failed);
  }
}

Routine AdmobController::DispatchRewardEvent() {
  while (!rewardEvent.IsSet()) co_await WaitFrameEnd{};
  RunRewardEvent();  // the outcome stays recorded: a close after the reward adds nothing
  RequestRewardBasedVideo();
}

void AdmobController::RunRewardEvent() {
  if (!callback) return;
  switch (rewardEvent.Get()) {
    case RewardOutcome::Failed: callback(ShowResult::Failed); break;
    case RewardOutcome::Skipped: callback(ShowResult::Skipped); break;
    case RewardOutcome::Finished: callback(ShowResult::Finished); break;
    case RewardOutcome::None: break;
  }
}

// ---- Banners -------------------------------------------------------------------------------

void AdmobController::RequestBanner() {
  // Each request records into a cell of its own, so it waits for its own banner's outcome.
  SdkHandover<BannerOutcome> outcome;
  bannerEvent = outcome;
  waitUntil = [outcome] { return outcome.IsSet(); };
  admobTimeOut = [this] { StartRoutine(ShowBannerWhenReady()); };
  // The view of an earlier request goes first: each return to the start screen asks again,
  // and a view let go without being destroyed stays on screen for good.
  if (bannerView) bannerView->Destroy();
  bannerView = adsdk::AdMob().CreateBannerView(bannerId, adsdk::AdSize::SmartBanner, adsdk::AdPosition::Bottom);
  bannerView->OnAdFailedToLoad.Add([outcome]() mutable { outcome.Set(BannerOutcome::FailedToLoad); });
  bannerView->OnAdLoaded.Add([outcome]() mutable { outcome.Set(BannerOutcome::Loaded); });
  bannerView->LoadAd(adRequest());
  // A newer request takes over the waits of the one before it.
  StopRoutine(kBannerTimeout);
  StartRoutine(AdmobBannerLoadTimeoutRoutine(), kBannerTimeout);
  StopRoutine(kDispatchBanner);
  StartRoutine(DispatchBannerEvent(), kDispatchBanner);
}

Routine AdmobController::AdmobBannerLoadTimeoutRoutine() {
  co_await WaitRealTime{admobBannerWaitTime};
  if (admobTimeOut) admobTimeOut();
}

Routine AdmobController::DispatchBannerEvent() {
  // This request's own cell and condition: a later request replaces the fields.
  const SdkHandover<BannerOutcome> outcome = bannerEvent;
  const std::function<bool()> until = waitUntil;
  while (!until()) co_await WaitNextFrame{};  // tested once per frame
  RunBannerEvent(outcome.Get());
}

void AdmobController::RunBannerEvent(BannerOutcome outcome) {
  if (outcome == BannerOutcome::Loaded) AdmobBannerLoaded();
  if (outcome == BannerOutcome::FailedToLoad) AdmobBannerFailedToLoad();
}

void AdmobController::AdmobBannerLoaded() {
  admobTimeOut = nullptr;
  adsdk::SecondNetwork().HideBanner(false);  // the first network's view shows itself
}

void AdmobController::AdmobBannerFailedToLoad() {
  admobTimeOut = nullptr;
  StartRoutine(ShowBannerWhenReady());
}

Routine AdmobController::ShowBannerWhenReady() {
  while (!adsdk::SecondNetwork().IsReady(kSecondBanner)) co_await WaitRealTime{kSecondBannerPoll};
  adsdk::SecondNetwork().SetBannerPosition(adsdk::BannerPosition::BottomCenter);
  adsdk::SecondNetwork().ShowBanner(kSecondBanner);
  if (bannerView) bannerView->Hide();
}

void AdmobController::ShowSecondBanner() { StartRoutine(ShowBannerWhenReady()); }

void AdmobController::RemoveBanner() {
  // The waits of a request go on: a late fallback can still put the second banner up.
  if (bannerView) {
    bannerView->Destroy();
    bannerView = nullptr;
  }
  if (adsdk::SecondNetwork().IsBannerLoaded()) adsdk::SecondNetwork().HideBanner(false);
}

void AdmobController::HideAdMobBanner() {
  if (bannerView) bannerView->Hide();
}

void AdmobController::DisableAds() {
  AdmobController* self = Instance("DisableAds");
  if (!self) return;
  if (self->bannerView) self->bannerView->Destroy();
  if (self->interstitial) self->interstitial->Destroy();
  self->bannerView = nullptr;
  self->interstitial = nullptr;
}

// ---- Focus ---------------------------------------------------------------------------------

void AdmobController::OnApplicationFocus(bool focus) {
  if (focus) {
    Time::timeScale = timeScaleSave;
  } else {
    timeScaleSave = Time::timeScale;
  }
}

}  // namespace Ads
