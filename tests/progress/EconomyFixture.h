#pragma once
// Shared pieces of the economy tests: the kit's interface setup with a progress store, a
// catalogue whose test mode a test can switch, a toast, the offer popup built as a scene
// authors it (inactive, with its message and its Yes and No buttons), and a second ad
// network that answers from a worker thread as the real one does.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdmobController.h"
#include "kit/ui/KitUiFixture.h"
#include "kit/ui/NokToast.h"
#include "platform/ads/AdNetworks.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "progress/NokAdsPopup.h"
#include "progress/Setting.h"
#include "progress/Stats.h"

namespace economy_test {

// The second network's rewarded placement: ready or not, and the shows asked of it. The
// result of the last show is given from a thread of its own.
class FakeSecondNetwork : public adsdk::SecondNetworkSdk {
 public:
  bool ready = true;
  std::vector<std::string> shown;

  void Initialize(const std::string&, bool) override {}
  bool IsInitialized() const override { return true; }
  bool IsReady(const std::string& placementId) const override { return ready && placementId == "rewardedVideo"; }
  void Show(const std::string& placementId, const adsdk::ShowOptions& options) override {
    shown.push_back(placementId);
    callback_ = options.resultCallback;
  }
  void SetBannerPosition(adsdk::BannerPosition) override {}
  void ShowBanner(const std::string&) override {}
  bool IsBannerLoaded() const override { return false; }
  void HideBanner(bool) override {}

  // Runs the last show's result callback on a worker thread and waits for it.
  void AnswerFromWorker(adsdk::SecondShowResult result) {
    ASSERT_TRUE(callback_) << "nothing was shown";
    std::thread worker([cb = callback_, result] { cb(result); });
    worker.join();
  }

 private:
  std::function<void(adsdk::SecondShowResult)> callback_;
};

// The first network with a rewarded ad that fills at once when asked to load (or never), and
// whose events a test raises from a worker thread. Interstitials and banners never fill.
class FakeRewardedAd : public adsdk::RewardedAd {
 public:
  bool fills = true;
  int shows = 0;
  void LoadAd(const adsdk::AdRequest&) override { loaded_ = fills; }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    ++shows;
    loaded_ = false;
  }
  // A show's events as the network raises them: on its own thread.
  void Watched() { OnWorker([this] { OnUserEarnedReward.Raise(); OnAdClosed.Raise(); }); }
  void ClosedEarly() { OnWorker([this] { OnAdClosed.Raise(); }); }
  void FailedToShow() { OnWorker([this] { OnAdFailedToShow.Raise(); }); }

 private:
  template <class F>
  static void OnWorker(F f) {
    std::thread worker(f);
    worker.join();
  }
  std::atomic<bool> loaded_{false};
};

class FakeInterstitial : public adsdk::InterstitialAd {
 public:
  void LoadAd(const adsdk::AdRequest&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
  void Destroy() override {}
};

class FakeBanner : public adsdk::BannerView {
 public:
  void LoadAd(const adsdk::AdRequest&) override {}
  void Hide() override {}
  void Show() override {}
  void Destroy() override {}
};

class FakeAdMob : public adsdk::AdMobSdk {
 public:
  std::shared_ptr<FakeRewardedAd> rewarded = std::make_shared<FakeRewardedAd>();
  std::shared_ptr<adsdk::InterstitialAd> CreateInterstitial(const std::string&) override {
    return std::make_shared<FakeInterstitial>();
  }
  std::shared_ptr<adsdk::RewardedAd> CreateRewardedAd(const std::string&) override { return rewarded; }
  std::shared_ptr<adsdk::BannerView> CreateBannerView(const std::string&, adsdk::AdSize, adsdk::AdPosition) override {
    return std::make_shared<FakeBanner>();
  }
};

class EconomyTest : public kit_test::KitUiTest {
 protected:
  void SetUp() override {
    KitUiTest::SetUp();
    adsdk::ResetNetworks();
    NokAdsPopup::disPopup().Clear();
    NokAdsPopup::isOpen = false;
    Input::Reset();
    Device::SendFocus(true);
    Ads::AdmobController::timeScaleSave = 1;

    GameObject* progress = GameObject::Create("Progress");
    stats = progress->AddComponent<Stats>();
    SetTestMode(false);
    setting = progress->AddComponent<Setting>();
    auto db = std::make_shared<DataBase>();
    db->coinForAds = 50;
    setting->db = db;

    AddToast();
  }
  void TearDown() override {
    NokAdsPopup::disPopup().Clear();
    NokAdsPopup::isOpen = false;
    KitUiTest::TearDown();  // the controller goes before its networks
    adsdk::ResetNetworks();
    Input::Reset();
    Device::SendFocus(true);
    Ads::AdmobController::timeScaleSave = 1;
  }

  void SetTestMode(bool on) {
    auto catalogue = std::make_shared<StatsBase>();
    catalogue->isTestMode = on;
    stats->stats = catalogue;
  }
  void SetLockList(std::vector<DataBase::LockElement> elements) {
    auto db = std::make_shared<DataBase>();
    db->coinForAds = 50;
    db->lockIdList = std::move(elements);
    setting->db = db;
  }

  FakeSecondNetwork& InstallSecondNetwork() {
    auto network = std::make_shared<FakeSecondNetwork>();
    adsdk::InstallSecondNetwork(network);
    return *network;
  }

  // The first network, and the ad controller that talks to it (started, its rewarded ad
  // loaded when `fills`).
  FakeRewardedAd& InstallAdMobWithController(bool fills = true) {
    auto network = std::make_shared<FakeAdMob>();
    network->rewarded->fills = fills;
    adsdk::InstallAdMob(network);
    GameObject::Create("AdmobController")->AddComponent<Ads::AdmobController>();
    Frame();  // the controller starts and loads its rewarded ad
    return *network->rewarded;
  }

  // The popup as a scene holds it: hidden, its message above two buttons.
  NokAdsPopup* AddPopup(const std::string& name = "popup") {
    GameObject* root = AddObject(name, {540, 960});
    GameObject* message = AddObject("message", {500, 300}, {0, 200}, root->transform());
    message->SetActive(true);
    messageText = message->AddComponent<Text>();
    messageText->text = "authored";
    yes = AddButton("popup_yes", {-120, -200}, root->transform());
    no = AddButton("popup_no", {120, -200}, root->transform());
    auto* popup = root->AddComponent<NokAdsPopup>();
    popup->messageText = Ref<Text>(messageText);
    popup->yesButton = Ref<Button>(yes->GetComponent<Button>());
    popup->noButton = Ref<Button>(no->GetComponent<Button>());
    return popup;
  }
  GameObject* AddButton(const std::string& name, Vector2 position, Transform* parent) {
    GameObject* go = AddObject(name, {200, 100}, position, parent);
    go->AddComponent<Image>();
    go->AddComponent<Button>();
    go->SetActive(true);
    return go;
  }

  void AddToast() {
    GameObject* go = AddObject("toast", {500, 100}, {0, -400});
    go->AddComponent<CanvasGroup>();
    GameObject* label = AddObject("toast_text", {500, 100}, {}, go->transform());
    label->SetActive(true);
    toastText = label->AddComponent<Text>();
    go->AddComponent<NokToast>();
  }

  // One frame in which the back key goes down, as the host's input phase reports it.
  static void BackKeyFrame() {
    Input::OnKey(KeyCode::Escape, true);
    Input::OnKey(KeyCode::Escape, false);
    Input::BeginFrame();
    Frame();
    Input::BeginFrame();
  }
  // A frame with no key going down.
  static void QuietFrame() {
    Input::BeginFrame();
    Frame();
  }

  // Counts every true on eventOk while alive.
  struct OkCounter {
    OkCounter() : sub(NokAdsPopup::eventOk().Subscribe([this](const bool&) { ++count; })) {}
    ~OkCounter() { sub.Dispose(); }
    int count = 0;
    rx::Subscription sub;
  };

  Stats* stats = nullptr;
  Setting* setting = nullptr;
  Text* messageText = nullptr;
  Text* toastText = nullptr;
  GameObject* yes = nullptr;
  GameObject* no = nullptr;
};

}  // namespace economy_test
