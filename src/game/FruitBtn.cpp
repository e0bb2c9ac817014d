/*
 * Keeps a pad button's icon and lock in step with its piece number, and turns a click into either
 * a request for the piece or an offer to open it. A change of num runs OnNum, which sets isLock,
 * and that in turn shows or hides the lock mark. OnClick reads the same isLock to choose its path,
 * and a reward clears it.
 */
#include "game/FruitBtn.h"

#include "kit/services/MsgBase.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/prefs/Prefs.h"
#include "progress/NokAdsPopup.h"
#include "progress/Stats.h"

GLASSFUL_REGISTER_COMPONENT(FruitBtn)

namespace {

// Gives null when the catalogue is absent or the index is outside it. The pointer leads into the
// catalogue's own list, so use it at once and do not keep it.
const StatsBase::FruitSet* FruitEntry(int x) {
  const Stats* stats = Stats::Inst();
  if (!stats || !stats->stats || x < 0 || static_cast<size_t>(x) >= stats->stats->fruits.size()) return nullptr;
  return &stats->stats->fruits[static_cast<size_t>(x)];
}

}  // namespace

void FruitBtn::Fields(FieldVisitor& v) {
  v("num", num);
  v("btn", btn);
  v("icon", icon);
  v("lockImage", lockImage);
  v("isLock", isLock);
}

std::string FruitBtn::PrefKey(int n) { return PREF_PREFIX + std::to_string(n); }

void FruitBtn::OnEnable() {
  if (Button* b = btn.Get()) b->OnClickAsObservable().Subscribe([this] { OnClick(); }).AddTo(this);
  num.Subscribe([this](const int& x) { OnNum(x); }).AddTo(this);
  isLock.Subscribe([this](const bool& locked) {
          if (lockImage) lockImage->gameObject()->SetActive(locked);
        })
      .AddTo(this);
}

void FruitBtn::OnNum(int x) {
  const StatsBase::FruitSet* entry = FruitEntry(x);
  if (icon && entry) icon->sprite = entry->iconSprite;
  // Locked only if the catalogue locks the piece and no opening is stored: for piece 4, a missing
  // "fruit_4" reads as 0 and keeps the lock. An unknown index counts as open.
  isLock.SetValue(entry && entry->isLock && Prefs::GetInt(PrefKey(x), 0) == 0);
}

void FruitBtn::Tap() {
  if (!isActiveAndEnabled()) OnNum(num.Value());
  OnClick();
}

void FruitBtn::OnClick() {
  if (isLock.Value()) {
    NokAdsPopup::Init(OFFER_OPEN_FOR_AD, 0, 0, 0);
    // A second click while the first offer waits replaces the wait: one opening, one reward.
    waitOffer_.Dispose();
    waitOffer_ = NokAdsPopup::eventOk().AsObservable().First().Subscribe([this](const bool&) { OnOpenedForAd(); });
    waitOffer_.AddTo(this);
    return;
  }
  MessageBus::Publish(MsgBase::Create(this, NokShareData::MSG_ADD_FRUIT, num.Value()));
  analytics::LogEvent("click_button", "add_fruit", num.Value());
}

void FruitBtn::OnOpenedForAd() {
  // Stored under the piece's key first, so a later OnNum finds 1 and leaves the lock off.
  Prefs::SetInt(PrefKey(num.Value()), 1);
  isLock.SetValue(false);
  analytics::LogEvent("reward", "fruit", num.Value());
}
