// The start scene's controller: its start-up, the button routes, the drink choice, the hidden
// unlock and the coins-for-an-advertisement offer. Screen changes and the back key are in
// MainScreens.cpp.
#include "app/Main.h"

#include "ads/AdmobController.h"
#include "app/LoadScreen.h"
#include "kit/services/NokAudioSource.h"
#include "kit/services/NokSound.h"
#include "kit/services/Rx.h"
#include "kit/ui/NokButton.h"
#include "kit/ui/NokPolicy.h"
#include "platform/analytics/Analytics.h"
#include "platform/device/Device.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "progress/NokAdsPopup.h"
#include "progress/NokButtonLock.h"
#include "progress/Setting.h"

GLASSFUL_REGISTER_COMPONENT(Main)

namespace {

// Clicks of kit buttons with that name.
rx::Observable<NokButton*> Clicks(const char* name) {
  // The filter keeps the pointer, not a copy of the text, so callers must pass string literals or
  // other text that outlives the subscription.
  return NokButton::onClick().AsObservable().Where(
      [name](NokButton* const& b) { return b && b->nameObject == name; });
}

void OpenLink(const std::string& url) {
  if (!url.empty()) Device::OpenURL(url);
}

}  // namespace

Main::Main() : links(DataAssets<AppLinks>::Load(AppLinks::ASSET_NAME)) {}

void Main::Fields(FieldVisitor& v) {
  v("isGameScene", isGameScene);
  v("isNotChoose", isNotChoose);
  v("screenCanvasGroup", screenCanvasGroup);
  v("mainCanvasRect", mainCanvasRect);
  v("links", links);
}

CanvasGroup* Main::Screen(size_t index) const {
  // An index past the list gives null just as an empty entry does, so a scene with one screen
  // yields null for Screen(1). Callers pass the result on unchecked.
  return index < screenCanvasGroup.size() ? screenCanvasGroup[index].Get() : nullptr;
}

void Main::Awake() {
  instance = this;
  if (Setting* setting = Setting::Inst()) setting->Init();
  if (links) {
    // Both links are registered before the subscriptions that can open them exist.
    Device::AllowLink(links->storeSearchLink);
    Device::AllowLink(links->privacyPolicyLink);
  }
  rxSubscribe();
  // The time scale is global, so a value left by an earlier scene would carry over into this one.
  Time::timeScale = 1;
  Device::KeepScreenOn(true);
  if (NokAudioSourcePtr music = NokSound::Play("music", true, true, true)) music->isMusic = true;
}

// The click streams are static and outlive the scene, while most handlers capture this. Each
// subscription therefore goes into dis_ or cheat_, whose lifetime is the controller's.
void Main::rxSubscribe() {
  SubscribeCheat();
  Clicks("play")
      .Subscribe([this](NokButton* const&) {
        if (isNotChoose) {
          LoadScreen::Load();
        } else {
          changeScreen(Screen(1), Screen(0), 2);
        }
      })
      .AddTo(dis_);
  Clicks("more")
      .Subscribe([this](NokButton* const&) {
        if (links) OpenLink(links->storeSearchLink);
        analytics::LogEvent("click_button", "more_games", 1);
      })
      .AddTo(dis_);
  Clicks("policy")
      .Subscribe([this](NokButton* const&) {
        if (links) OpenLink(links->privacyPolicyLink);
        analytics::LogEvent("click_button", "policy", 1);
      })
      .AddTo(dis_);
  // The privacy notice's agree button and the coins-for-an-advertisement button are bound
  // by their names.
  Clicks("agree")
      .Subscribe([](NokButton* const&) {
        if (NokPolicy* policy = FindFirstInLoadedScene<NokPolicy>()) policy->BtnAgree();
      })
      .AddTo(dis_);
  Clicks("coins_for_ad").Subscribe([this](NokButton* const&) { btnShowAds(); }).AddTo(dis_);
  Clicks("back_choose").Subscribe([this](NokButton* const&) { changeScreen(Screen(0), Screen(1), 2); }).AddTo(dis_);
  // Lock buttons publish on their own stream, so the Clicks helper does not cover them. The filter
  // drops null buttons, which lets the handler read the id directly.
  NokButtonLock::onClickLockButton()
      .AsObservable()
      .Where([](NokButtonLock* const& b) { return b && b->nameObject == "choose"; })
      .Subscribe([this](NokButtonLock* const& b) { OnChoose(b->id); })
      .AddTo(dis_);
}

void Main::SubscribeCheat() {
  GameObject* area = GameObject::Find("cheatBtn");
  Image* image = area ? area->GetComponent<Image>() : nullptr;
  if (!image) return;
  // A press held for the whole time opens everything; any release ends both subscriptions,
  // so a short press (or a release after success) leaves the area dead for this scene.
  image->OnPointerDownAsObservable()
      .Delay(CHEAT_HOLD_TIME)
      .Subscribe([](const PointerEventData&) {
        if (Setting* setting = Setting::Inst()) setting->isGodMode = true;
        NokSound::Click();
      })
      .AddTo(cheat_);
  image->OnPointerUpAsObservable().Subscribe([this](const PointerEventData&) { cheat_.Clear(); }).AddTo(cheat_);
}

void Main::OnChoose(std::int32_t id) {
  // The choice is stored before either branch, so the scene loaded below already finds it.
  if (Setting* setting = Setting::Inst()) setting->choose = id;
  if (isGameScene) {
    NokSound::Click();
    // This subscription joins no set and its handler captures nothing, so it does not depend on
    // the controller still being there when the delay ends.
    Rx::Timer(CHOOSE_DELAY).Subscribe([] { LoadScreen::Load(); });
    return;
  }
  changeScreen(Screen(1), Screen(0), 2);
  analytics::LogEvent("click_button", "choose", id);
}

void Main::btnShowAds() {
  NokSound::Click();
  Setting* setting = Setting::Inst();
  // The amount is read once and captured by the handler, so the coins credited match the coins
  // offered even if the settings change while the popup is open. Without settings data it is 0.
  const int reward = setting && setting->db ? setting->db->coinForAds : 0;
  NokAdsPopup::Init(0, reward, 0, 0);
  NokAdsPopup::eventOk()
      .AsObservable()
      .First()
      .Subscribe([reward](const bool&) {
        // Setting is looked up again because the confirmation can come much later than the click,
        // when the earlier pointer may no longer be valid.
        if (Setting* s = Setting::Inst()) s->ChangeCoins(reward);
      })
      .AddTo(NokAdsPopup::disPopup());
}

void Main::deletePrefs() { Prefs::DeleteAll(); }
