/*
 * Makes a button stand for an item that may be locked. On enable it takes the item's price from
 * Setting and derives the lock state; a click then either announces the button on the shared
 * stream or opens an offer in NokAdsPopup. The accepted offer comes back through eventOk to one of
 * three reactions, which change coins or locks in Setting.
 */
#include "progress/NokButtonLock.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/Image.h"
#include "progress/NokAdsPopup.h"
#include "progress/Setting.h"

GLASSFUL_REGISTER_COMPONENT(NokButtonLock)

namespace {
// Popup types of the offers a lock button makes.
constexpr int EARN_OFFER = 1;
constexpr int BUY_OFFER = 2;
constexpr int ADVERTISEMENT_OFFER = 3;
constexpr int ADVERTISEMENT_COST = -1;
}  // namespace

rx::Subject<NokButtonLock*>& NokButtonLock::onClickLockButton() {
  static rx::Subject<NokButtonLock*> stream;
  return stream;
}

rx::Subject<std::string>& NokButtonLock::buyEvent() {
  static rx::Subject<std::string> stream;
  return stream;
}

void NokButtonLock::AsObservable(const std::string& name, std::function<void(NokButtonLock*)> action) {
  onClickLockButton()
      .Where([name](NokButtonLock* const& b) { return b && b->nameObject == name; })
      .Subscribe([action = std::move(action)](NokButtonLock* const& b) {
        if (action) action(b);
      });
}

void NokButtonLock::Fields(FieldVisitor& v) {
  NokButton::Fields(v);
  v("lockImage", lockImage);
  v("typeButton", typeButton);
  v("typeNum", typeNum);
  v("idText", idText);
  v("cost", cost);
  v("chooseNum", chooseNum);
  v("numLock", numLock);
}

// A text id wins over the numbers. For numbers, OnEnable must have run first, since it sets
// chooseNum.
std::string NokButtonLock::LockId() const {
  return idText.empty() ? Setting::LockId(chooseNum, typeNum, id) : idText;
}

bool NokButtonLock::IsItemOpen(const Setting& setting) const {
  return idText.empty() ? setting.GetOpenItem(chooseNum, typeNum, id) : setting.GetOpenItem(idText);
}

void NokButtonLock::OnEnable() {
  SetOnEnable();
  Setting* setting = Setting::Inst();
  setting_ = Ref<Setting>(setting);
  // Must come before the price and lock lookups, which use chooseNum as part of the item's key.
  chooseNum = typeButton == TypeButtonLock::openOne && setting ? setting->choose : 0;
  // Without a progress store nothing can be priced: the item behaves as always open.
  if (setting) {
    cost = idText.empty() ? setting->GetCostItem(chooseNum, typeNum, id) : setting->GetCostItem(idText);
  } else {
    cost = 0;
  }
  // The view listens before the state is chosen, so a change made below reaches SetView.
  numLock.Subscribe([this](const int&) { SetView(); }).AddTo(this);
  if (cost == 0 || !setting || IsItemOpen(*setting)) {
    numLock.SetValue(0);
  } else {
    // State 0 is open, 1 opens by advertisement, 2 costs coins: a locked item priced 50 gets 2,
    // one priced -1 gets 1.
    numLock.SetValue(cost > 0 ? 2 : 1);
  }
  onClick()
      .Where([this](NokButton* const& b) { return b && b->nameObject == nameObject && b->id == id; })
      .Subscribe([this](NokButton* const&) { OnLockClick(); })
      .AddTo(this);
}

void NokButtonLock::SetView() {
  if (typeButton == TypeButtonLock::openConstantly) return;
  // Only the advertisement state shows the picture; an item priced in coins hides it.
  if (Image* picture = lockImage.Get()) picture->gameObject()->SetActive(numLock.Value() == 1);
}

void NokButtonLock::OnLockClick() {
  Setting* setting = setting_.Get();
  if (cost == 0 || !setting || IsItemOpen(*setting)) {
    onClickLockButton().OnNext(this);
    return;
  }
  // Tested before the balance: with 0 coins, 0 < -1 is false, so the item would otherwise be
  // offered for sale at -1.
  if (cost == ADVERTISEMENT_COST) {
    NokAdsPopup::Init(ADVERTISEMENT_OFFER, 0, 0, 0);
    AwaitOffer(&NokButtonLock::AdvertisementReaction);
  } else if (setting->coin.Value() < cost) {
    // With 30 coins and a price of 100 the popup reports 70 missing. A balance equal to the price
    // goes to the purchase instead.
    NokAdsPopup::Init(EARN_OFFER, setting->db ? setting->db->coinForAds : 0, cost, setting->coin.Value());
    AwaitOffer(&NokButtonLock::EarningReaction);
  } else {
    NokAdsPopup::Init(BUY_OFFER, 0, cost, 0);
    AwaitOffer(&NokButtonLock::PurchaseReaction);
  }
}

// Call after NokAdsPopup::Init, which clears disPopup and would drop a wait added earlier.
void NokButtonLock::AwaitOffer(void (NokButtonLock::*reaction)()) {
  // The wait outlives this enable period (the popup ends it), so it holds a handle: a button
  // destroyed meanwhile simply misses its reaction.
  NokAdsPopup::eventOk()
      .First()
      .Subscribe([self = Ref<NokButtonLock>(this), reaction](const bool&) {
        if (NokButtonLock* button = self.Get()) (button->*reaction)();
      })
      .AddTo(NokAdsPopup::disPopup());
}

void NokButtonLock::SaveOpen(Setting& setting) {
  if (idText.empty()) {
    setting.OnLockSaveItem(chooseNum, typeNum, id, true);
  } else {
    setting.OnLockSaveItem(idText, true);
  }
}

void NokButtonLock::AdvertisementReaction() {
  // This type is not saved as open, so the next click asks for an advertisement again.
  if (typeButton == TypeButtonLock::openConstantly) {
    onClickLockButton().OnNext(this);
    return;
  }
  if (Setting* setting = setting_.Get()) SaveOpen(*setting);
  numLock.SetValue(0);
}

void NokButtonLock::PurchaseReaction() {
  Setting* setting = setting_.Get();
  if (!setting) return;
  setting->ChangeCoins(-cost);
  SaveOpen(*setting);
  numLock.SetValue(0);
  // Published last, so listeners find the coins taken and the item saved as open.
  buyEvent().OnNext(nameObject);
}

// Only adds coins; the item stays locked. From 30 coins, a reward of 50 gives 80, so a price of
// 100 brings the earning offer again on the next click.
void NokButtonLock::EarningReaction() {
  Setting* setting = setting_.Get();
  if (setting && setting->db) setting->ChangeCoins(setting->db->coinForAds);
}
