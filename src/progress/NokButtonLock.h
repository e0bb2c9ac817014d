#pragma once
// A kit button whose item may be locked. A click on an open item goes on through
// `onClickLockButton` (the drink list listens there for "choose"); a click on a locked item
// opens the offer popup with the fitting offer instead:
//
//   cost -1              watch an advertisement to open it (popup type 3)
//   cost > 0, enough     buy it for `cost` coins (type 2)
//   cost > 0, too few    watch an advertisement for `coinForAds` coins (type 1)
//
// An accepted offer changes the balance or the lock state and does not pass the click on,
// so the player clicks once more to use the item; only an `openConstantly` button passes the
// click on after its advertisement, and it never stores anything: each use costs one
// advertisement.
//
// The item's lock id is `idText`, or "chooseNum_typeNum_id" when `idText` is empty; with
// `openOne` the first number is the selected drink, so the item is opened per drink.
#include <cstdint>
#include <functional>
#include <string>

#include "kit/ui/NokButton.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/ui/NamedEnumCodec.h"

class Image;
class Setting;

class NokButtonLock : public NokButton {
  GLASSFUL_COMPONENT(NokButtonLock)
 public:
  enum class TypeButtonLock : std::int32_t { openOne = 0, openAllChoose = 1, openConstantly = 2 };

  // Clicks on open items, and the passed-on clicks of openConstantly buttons after their
  // advertisement. Made at first use, never completed.
  static rx::Subject<NokButtonLock*>& onClickLockButton();
  // The nameObject of a button whose item was just bought with coins. Never completed.
  static rx::Subject<std::string>& buyEvent();
  // Runs `action` for every passed-on click of a lock button named `name`, for the rest of
  // the process.
  static void AsObservable(const std::string& name, std::function<void(NokButtonLock*)> action);

  Ref<Image> lockImage;  // shown only while the item waits for an advertisement
  TypeButtonLock typeButton = TypeButtonLock::openOne;
  std::int32_t typeNum = 0;     // the middle number of the numeric lock id: the kind of item
  std::string idText;           // the lock id as free text; empty: the numeric id
  std::int32_t cost = 0;        // from the lock list, at each enable
  std::int32_t chooseNum = 0;   // the first number of the numeric id, at each enable
  rx::ReactiveProperty<int> numLock{0};  // 0 open; 1 locked behind an advertisement; 2 behind coins

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;

  // Shows the lock picture exactly while numLock is 1 (openConstantly buttons leave it alone).
  void SetView();

  // The item's lock id as it is stored.
  std::string LockId() const;

 private:
  bool IsItemOpen(const Setting& setting) const;
  void OnLockClick();
  void SaveOpen(Setting& setting);
  void AdvertisementReaction();
  void PurchaseReaction();
  void EarningReaction();
  // Runs `reaction` on the next accepted offer of the popup opened just now; the popup drops
  // it when it opens again.
  void AwaitOffer(void (NokButtonLock::*reaction)());

  Ref<Setting> setting_;  // the progress store of this enable period
};

GLASSFUL_NAMED_ENUM(NokButtonLock::TypeButtonLock, {"openOne", 0}, {"openAllChoose", 1}, {"openConstantly", 2})
