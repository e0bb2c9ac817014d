#pragma once
// The offer popup: the one modal panel that makes every offer of the economy.
//
//   type 0  watch an advertisement for `reward` coins
//   type 1  `cost - coin` coins short; watch an advertisement for `reward` coins
//   type 2  buy the selected item for `cost` coins (Yes confirms at once)
//   type 3  open a new item for watching an advertisement
//
// A caller opens it with the static Init, then subscribes its reaction to the first value of
// `eventOk` and adds that subscription to `disPopup`; the next opening ends it if it has not
// fired, so a declined offer never runs its reaction. When `eventOk` publishes, the popup has
// already closed and the game's time scale is back to what it was before the opening: game
// time stands still while the popup is open.
//
// Yes on an advertisement offer shows a rewarded advertisement: the first network's through
// the ad controller (never on a Russian device), else the second network's "rewardedVideo"
// (not in test mode), else no advertisement: a failure toast, or in test mode the reward at
// once. The popup never touches coins or locks itself.
#include <cstdint>
#include <string>

#include "ads/AdmobController.h"
#include "platform/ads/SecondNetworkSdk.h"
#include "platform/engine/Component.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Subscription.h"

class Button;
class Text;

class NokAdsPopup : public Component {
  GLASSFUL_COMPONENT(NokAdsPopup)
 public:
  static constexpr const char* REWARDED_PLACEMENT = "rewardedVideo";

  // Opens the first popup, active or not, of the loaded scenes with the offer; logs an error
  // and opens nothing when there is none.
  static void Init(int num, int reward, int cost, int coin);
  // True once an offer has been accepted and granted; never false. Never completed.
  static rx::Subject<bool>& eventOk();
  // The subscriptions of the current opening; every opening ends them all.
  static rx::SubscriptionSet& disPopup();
  // From an opening until the popup is hidden.
  inline static bool isOpen = false;

  // The offer's text in the device's language; false for a type that has none (the text
  // then stays as it was).
  static bool OfferText(int num, int reward, int cost, int coin, bool russian, std::string& out);

  Ref<Text> messageText;
  Ref<Button> yesButton;  // wired to BtnYes
  Ref<Button> noButton;   // wired to BtnNo
  std::int32_t typePopup = 0;
  float tempTimeScale = 1;  // the time scale just before the opening

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  // Opens this popup with the offer.
  void init(int num, int reward, int cost, int coin);
  void BtnYes();
  void BtnNo();
  // A short "ADS SHOW" overlay over the whole screen, gone after half a second of game time.
  void ShowTest();

 private:
  void Hide();
  void ShowFirstNetworkReward();
  void ShowSecondNetworkReward();
  void NoAdvertisement();
  static bool IsTestMode();

  // Results of the first network's rewarded ads asked for by this popup (main thread).
  rx::Subject<Ads::ShowResult> getResult;
  // Results of the second network's rewarded ads, handed over to the main thread.
  rx::Subject<adsdk::SecondShowResult> secondResult;
  bool opened_ = false;  // opened through Init and not hidden since
};
