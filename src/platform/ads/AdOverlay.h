#pragma once
// The full-screen advertisement a simulated network puts up for an interstitial or a rewarded
// ad: a dark card over everything, in the scene that survives scene loads, saying it is an
// advertisement, from which network and of which kind, with a countdown and a close button
// named "ad_close". An interstitial's close button appears when its countdown ends; a rewarded
// ad can be closed at once, but earns its reward only when its countdown ends.
//
// While it is up the game has lost focus, as on a phone when the ad's own screen opens: the
// engine's focus-lost runs when it opens and focus-gained when it closes. The countdown runs
// on real time, since the game may be paused underneath. The back key is the ad's too: it
// acts as the close button (nothing while that is hidden) and the game does not see it.
// Main thread only.
#include <functional>
#include <string>

#include "platform/ads/AdWords.h"
#include "platform/ads/AdsConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/FrameLoop.h"

class Text;
class GameObject;

namespace adsdk {

class AdOverlay : public Component {
  GLASSFUL_COMPONENT(AdOverlay)
 public:
  static constexpr const char* kObjectName = "ads_overlay";
  static constexpr const char* kCloseButtonName = "ad_close";
  static constexpr int kSortingOrder = 32000;  // above every canvas of the game

  struct Request {
    std::string network;  // "AdMob", "Second network"
    AdKind kind = AdKind::Interstitial;
    float countdownSeconds = 5;
    std::function<void()> onReward;              // a rewarded ad's countdown ended
    std::function<void(bool rewarded)> onClose;  // its close button was pressed
  };

  // Puts the advertisement up; null when one is already up.
  static AdOverlay* Open(Request request);
  // The advertisement on screen, or null.
  static AdOverlay* Current();

  // What the close button does; nothing before an interstitial's close button shows.
  void Close();
  float remainingSeconds() const { return remaining_; }
  bool rewarded() const { return rewarded_; }
  bool closeShown() const;

  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  void TakeBackKey();
  void ReleaseBackKey();
  void ShowCountdown();

  Request request_;
  AdWords words_ = AdWords::ForSystemLanguage();
  float remaining_ = 0;
  bool rewarded_ = false;
  bool closed_ = false;
  Ref<Text> countdown_;
  Ref<GameObject> closeButton_;
  FrameLoop::HookId backKeyHook_ = -1;
  inline static Ref<AdOverlay> current_;
};

}  // namespace adsdk
