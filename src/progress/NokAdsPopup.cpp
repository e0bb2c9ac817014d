#include "progress/NokAdsPopup.h"

#include <memory>

#include "ads/SdkHandover.h"
#include "kit/services/NokLab.h"
#include "kit/services/NokSound.h"
#include "kit/services/Rx.h"
#include "kit/ui/NokToast.h"
#include "localization/LanguageController.h"
#include "platform/ads/AdNetworks.h"
#include "platform/device/Device.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/rx/FrameTicks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Stats.h"

GLASSFUL_REGISTER_COMPONENT(NokAdsPopup)

namespace {
constexpr int BUY_OFFER = 2;
// The second network's answer as it crosses from the network's thread to the main thread.
enum class SecondAnswer { None, Failed, Skipped, Finished };

SecondAnswer AnswerOf(adsdk::SecondShowResult result) {
  switch (result) {
    case adsdk::SecondShowResult::Failed: return SecondAnswer::Failed;
    case adsdk::SecondShowResult::Skipped: return SecondAnswer::Skipped;
    case adsdk::SecondShowResult::Finished: return SecondAnswer::Finished;
  }
  return SecondAnswer::Failed;
}

adsdk::SecondShowResult ResultOf(SecondAnswer answer) {
  switch (answer) {
    case SecondAnswer::Skipped: return adsdk::SecondShowResult::Skipped;
    case SecondAnswer::Finished: return adsdk::SecondShowResult::Finished;
    default: return adsdk::SecondShowResult::Failed;
  }
}
// The test overlay draws above every other canvas.
constexpr int TEST_OVERLAY_ORDER = 30000;

RectTransform* StretchedChild(const std::string& name, Transform* parent) {
  auto* rect = dynamic_cast<RectTransform*>(GameObject::CreateChild(name, parent)->transform());
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  rect->SetLocalPosition({0, 0, 0});
  rect->SetLocalScale({1, 1, 1});
  return rect;
}
}  // namespace

rx::Subject<bool>& NokAdsPopup::eventOk() {
  static rx::Subject<bool> stream;
  return stream;
}

rx::SubscriptionSet& NokAdsPopup::disPopup() {
  static rx::SubscriptionSet set;
  return set;
}

void NokAdsPopup::Fields(FieldVisitor& v) {
  v("messageText", messageText);
  v("yesButton", yesButton);
  v("noButton", noButton);
  v("typePopup", typePopup);
  v("tempTimeScale", tempTimeScale);
}

void NokAdsPopup::Awake() {
  // The scene's wiring of the two buttons to their handlers.
  if (Button* yes = yesButton.Get()) yes->onClick.AddListener([this] { BtnYes(); });
  if (Button* no = noButton.Get()) no->onClick.AddListener([this] { BtnNo(); });
}

void NokAdsPopup::Init(int num, int reward, int cost, int coin) {
  // Searched anew at every call: the scene may have changed since the last offer.
  if (NokAdsPopup* popup = FindFirstInLoadedScene<NokAdsPopup>()) {
    popup->init(num, reward, cost, coin);
    return;
  }
  Log::Error("Не могу найти popup с рекламой");
}

bool NokAdsPopup::OfferText(int num, int reward, int cost, int coin, bool russian, std::string& out) {
  const std::string r = std::to_string(reward);
  switch (num) {
    case 0:
      out = russian ? "Посмотреть рекламу и получить <b>" + r + "</b> монет?"
                    : "View ads and get <b>" + r + "</b> coins?";
      return true;
    case 1: {
      const std::string shortfall = std::to_string(static_cast<long long>(cost) - coin);  // a negative balance may be far from the cost
      out = russian ? "Не хватает <b>" + shortfall + "</b> монет.\nПосмотреть рекламу и получить <b>" + r + "</b> монет?"
                    : "Not enough <b>" + shortfall + "</b> coins.\nView ads and get <b>" + r + "</b> coins?";
      return true;
    }
    case 2:
      out = russian ? "Купить выбранный элемент за <b>" + std::to_string(cost) + "</b> монет?"
                    : "Buy the selected item for <b>" + std::to_string(cost) + "</b> coins?";
      return true;
    case 3:
      out = russian ? "Открыть новый элемент за просмотр рекламы?" : "Open new element for viewing ads?";
      return true;
    default:
      return false;
  }
}

void NokAdsPopup::init(int num, int reward, int cost, int coin) {
  // Opened again while still open, the time scale is already 0: keep the one from before the
  // first opening, or closing would leave the game stopped for good.
  if (!(opened_ && isOpen)) tempTimeScale = Time::timeScale;
  isOpen = true;
  opened_ = true;
  Time::timeScale = 0;
  disPopup().Clear();
  gameObject()->SetActive(true);
  typePopup = num;
  eventOk()
      .Subscribe([self = Ref<NokAdsPopup>(this)](const bool&) {
        if (NokAdsPopup* popup = self.Get()) popup->Hide();
      })
      .AddTo(disPopup());
  std::string text;
  if (Text* message = messageText.Get(); message && OfferText(num, reward, cost, coin, NokLab::IsRu(), text)) {
    message->text = text;
  }
}

void NokAdsPopup::Hide() { gameObject()->SetActive(false); }

bool NokAdsPopup::IsTestMode() {
  const Stats* stats = Stats::Inst();
  return stats && stats->stats && stats->stats->isTestMode;
}

void NokAdsPopup::BtnYes() {
  NokSound::Click();
  if (typePopup == BUY_OFFER) {
    eventOk().OnNext(true);
    return;
  }
  // A Russian device never takes the first network's rewarded ads.
  if (Ads::AdmobController::isRewardLoaded() && !NokLab::IsRu()) {
    ShowFirstNetworkReward();
  } else if (adsdk::SecondNetwork().IsReady(REWARDED_PLACEMENT) && !IsTestMode()) {
    ShowSecondNetworkReward();
  } else {
    NoAdvertisement();
  }
}

void NokAdsPopup::ShowFirstNetworkReward() {
  // A finished ad grants the offer; a skipped one closes the popup; a failed one leaves it
  // open so that Yes can be pressed again.
  getResult.First()
      .Subscribe([](const Ads::ShowResult& result) {
        if (result == Ads::ShowResult::Finished) eventOk().OnNext(true);
      })
      .AddTo(disPopup());
  getResult.First()
      .Subscribe([self = Ref<NokAdsPopup>(this)](const Ads::ShowResult& result) {
        NokAdsPopup* popup = self.Get();
        if (popup && result == Ads::ShowResult::Skipped) popup->Hide();
      })
      .AddTo(disPopup());
  // The controller answers on the main thread.
  Ads::AdmobController::ShowReward([self = Ref<NokAdsPopup>(this)](Ads::ShowResult result) {
    if (NokAdsPopup* popup = self.Get()) popup->getResult.OnNext(result);
  });
}

void NokAdsPopup::ShowSecondNetworkReward() {
  // The network answers on its own thread: the callback only records the result in the
  // handover, and the first frame after it carries it into the popup on the main thread.
  Ads::SdkHandover<SecondAnswer> answer;
  adsdk::ShowOptions options;
  options.resultCallback = [answer](adsdk::SecondShowResult result) mutable { answer.Set(AnswerOf(result)); };
  secondResult.First()
      .Subscribe([](const adsdk::SecondShowResult& result) {
        if (result == adsdk::SecondShowResult::Finished) eventOk().OnNext(true);
      })
      .AddTo(disPopup());
  rx::EveryUpdate()
      .Where([answer](const rx::Unit&) { return answer.IsSet(); })
      .First()
      .Subscribe([self = Ref<NokAdsPopup>(this), answer](const rx::Unit&) {
        if (NokAdsPopup* popup = self.Get()) popup->secondResult.OnNext(ResultOf(answer.Get()));
      })
      .AddTo(disPopup());
  adsdk::SecondNetwork().Show(REWARDED_PLACEMENT, options);
}

void NokAdsPopup::NoAdvertisement() {
  Hide();
  if (!IsTestMode()) {
    NokToast::Show(LanguageController::GetString("qarvo_failed"));
    return;
  }
  NokToast::Show(NokLab::IsRu() ? "Награда за рекламу.\nВ тестовом режиме" : "Ad reward.\nIn test mode");
  getResult.OnNext(Ads::ShowResult::Finished);
  eventOk().OnNext(true);
}

void NokAdsPopup::BtnNo() {
  NokSound::Click();
  Hide();
}

void NokAdsPopup::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) Hide();
}

void NokAdsPopup::OnDisable() {
  isOpen = false;
  // Whatever showed the popup (an opening, or a scene that stores it shown), hiding it gives
  // the game back the time scale it keeps.
  Time::timeScale = tempTimeScale;
  if (opened_) {
    opened_ = false;
    // Closed while an advertisement still holds the screen (a reward can arrive before the
    // ad is dismissed): the ad controller will put back the time scale it saved when the
    // focus went, which is this popup's 0; it must bring back the game's instead.
    if (!Device::HasFocus()) Ads::AdmobController::timeScaleSave = tempTimeScale;
  }
  // Usually already hidden; a popup disabled with its parent is hidden too.
  if (gameObject()->activeSelf()) Hide();
}

void NokAdsPopup::ShowTest() {
  GameObject* overlay = GameObject::Create("ShowTest", nullptr, true);
  overlay->AddComponent<Canvas>()->sortingOrder = TEST_OVERLAY_ORDER;
  overlay->AddComponent<CanvasScaler>();
  auto* shade = StretchedChild("Shade", overlay->transform())->gameObject()->AddComponent<Image>();
  shade->color = Color(0, 0, 0, 0.9f);
  auto* label = StretchedChild("Label", overlay->transform())->gameObject()->AddComponent<Text>();
  label->text = "ADS SHOW";
  label->fontSize = 50;
  label->color = Color(0, 1, 0, 1);
  label->alignment = TextAnchor::MiddleCenter;
  Rx::Timer(0.5).Subscribe([target = Ref<GameObject>(overlay)] {
    if (GameObject* o = target.Get()) Object::Destroy(o);
  });
}
