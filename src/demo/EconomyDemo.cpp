/*
 * Joins the progress store to a few labels and buttons so that coins, offers and drink locks can
 * be tried in one scene. Awake prepares the store, then OnEnable subscribes to four streams: the
 * coin balance, kit button clicks, lock button clicks and purchases. Their handlers open the
 * offer, change the selected drink or write the status line, and Setting holds the coins and the
 * choice they share. The subscriptions sit in one set that is cleared on disable, so enabling
 * again does not double them.
 */
#include "demo/EconomyDemo.h"

#include <cstdio>

#include "ads/AdmobController.h"
#include "kit/services/NokLab.h"
#include "kit/ui/NokButton.h"
#include "kit/ui/NokTextValue.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "progress/NokAdsPopup.h"
#include "progress/NokButtonLock.h"
#include "progress/Setting.h"

GLASSFUL_REGISTER_COMPONENT(EconomyDemo)

namespace {
constexpr int COINS_FOR_AD_OFFER = 0;
}  // namespace

void EconomyDemo::Fields(FieldVisitor& v) {
  v("coinCounter", coinCounter);
  v("statusText", statusText);
  v("drinkText", drinkText);
  v("perDrinkButton", perDrinkButton);
  v("timeScaleText", timeScaleText);
  v("startCoins", startCoins);
}

void EconomyDemo::Awake() {
  Setting* setting = Setting::Inst();
  if (!setting) {
    Log::Error("EconomyDemo: нет Setting в сцене");
    return;
  }
  // Looked up before Init runs, so the answer describes the store as it was found, whatever Init
  // then writes to it.
  const bool freshStore = !Prefs::HasKey(Setting::VERSION_KEY);
  setting->Init();
  // A fresh store holds no coins; the demo starts with some so that one item is affordable.
  if (freshStore) setting->coin.SetValue(startCoins);
  Time::timeScale = 1;
}

void EconomyDemo::OnEnable() {
  Setting* setting = Setting::Inst();
  if (setting) {
    dis.Add(setting->coin.Subscribe([this](const int& coins) {
      if (NokTextValue* counter = coinCounter.Get()) counter->value.SetValue(static_cast<float>(coins));
    }));
  }
  dis.Add(NokButton::onClick().Subscribe([this](NokButton* const& b) {
    if (b) OnKitClick(*b);
  }));
  dis.Add(NokButtonLock::onClickLockButton().Subscribe([this](NokButtonLock* const& b) {
    if (b) OnLockUse(*b);
  }));
  dis.Add(NokButtonLock::buyEvent().Subscribe([this](const std::string& name) {
    Status((NokLab::IsRu() ? "Куплено: " : "Bought: ") + name);
  }));
  ShowDrink();
}

void EconomyDemo::OnKitClick(const NokButton& button) {
  if (button.nameObject == "coins_for_ad") {
    ShowCoinsForAdOffer();
  } else if (button.nameObject == "banner") {
    if (Ads::AdmobController* ads = Ads::AdmobController::instance.Get()) ads->RequestBanner();
  }
}

// As the main controller's coins-for-an-advertisement button does it.
void EconomyDemo::ShowCoinsForAdOffer() {
  Setting* setting = Setting::Inst();
  if (!setting || !setting->db) return;
  NokAdsPopup::Init(COINS_FOR_AD_OFFER, setting->db->coinForAds, 0, 0);
  NokAdsPopup::eventOk()
      .First()
      .Subscribe([](const bool&) {
        // Setting is looked up again because this runs later, when the offer is accepted. Nothing
        // of this component is captured, and First() limits one offer to one payment.
        Setting* s = Setting::Inst();
        if (s && s->db) s->ChangeCoins(s->db->coinForAds);
      })
      .AddTo(NokAdsPopup::disPopup());
}

void EconomyDemo::OnLockUse(NokButtonLock& button) {
  const std::string what = button.nameObject + " " + std::to_string(button.id) + " (" + button.LockId() + ")";
  Status((NokLab::IsRu() ? "Открыто: " : "Used: ") + what);
  // The status line above reports a use of any lock, but only the "choose" buttons go on to change
  // the selection.
  if (button.nameObject != "choose") return;
  // The drink list, as the main controller handles it.
  if (Setting* setting = Setting::Inst()) setting->choose = button.id;
  analytics::LogEvent("click_button", "choose", button.id);
  ShowDrink();
  // The per-drink lock is priced at enable: enabling it again shows the new drink's lock.
  if (GameObject* perDrink = perDrinkButton.Get(); perDrink && perDrink->activeSelf()) {
    // The new choice is already stored by now, so the enable reads the new drink. A button that
    // was inactive is left so.
    perDrink->SetActive(false);
    perDrink->SetActive(true);
  }
}

void EconomyDemo::ShowDrink() {
  const Setting* setting = Setting::Inst();
  if (Text* t = drinkText.Get(); t && setting) {
    t->text = (NokLab::IsRu() ? "Напиток: " : "Drink: ") + std::to_string(setting->choose);
  }
}

void EconomyDemo::Status(const std::string& line) {
  Log::Info("EconomyDemo: " + line);
  if (Text* t = statusText.Get()) t->text = line;
}

void EconomyDemo::Update() {
  // The shown value starts at -1, so the first Update writes the label for a scale of 1 or 0
  // alike; after that the text is rebuilt only on a change.
  if (Time::timeScale == shownTimeScale_) return;
  shownTimeScale_ = Time::timeScale;
  char line[48];
  std::snprintf(line, sizeof line, NokLab::IsRu() ? "Скорость игры: %.2g" : "Game speed: %.2g", shownTimeScale_);
  if (Text* t = timeScaleText.Get()) t->text = line;
  Log::Debug(line);
}
