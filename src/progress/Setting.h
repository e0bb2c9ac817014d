#pragma once
// The progress store, one per game: the selected drink, the coin balance (kept in the
// preference store under "coin"), the all-open switch and the lock states of the items of the
// lock list (each under its lock id: 1 locked, 0 open; a missing key reads as open).
//
// The main controller calls Setting::Inst()->Init() each time its scene loads, before anything
// reads `coin`. From then on every change of `coin` is in the store before SetValue returns.
#include <set>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/ReactivePropertyField.h"
#include "platform/rx/Subscription.h"
#include "ads/AccountBase.h"
#include "progress/DataAsset.h"
#include "progress/DataBase.h"

class Setting : public Component {
  GLASSFUL_COMPONENT(Setting)
 public:
  static constexpr const char* VERSION_KEY = "version";  // first-run marker: only its presence counts
  static constexpr const char* COIN_KEY = "coin";

  Setting();

  DataAssetRef<DataBase> db;      // the lock list; the game's own asset unless the scene names another
  DataAssetRef<AccountBase> ab;   // the publisher's configuration; nothing in the game reads it
  rx::ReactiveProperty<int> coin;  // the coin balance
  int choose = 0;                  // the selected drink (index into the catalogue's drinks); not kept
  bool isGodMode = false;          // every lock reads as open; false from each start, never kept

  // The instance in the loaded scenes (kept once found while it exists), or null.
  static Setting* Inst();

  // Seeds the store on the first run, reloads the balance and keeps saving it.
  void Init();
  // First run only (no "version" key): writes "version", "coin" and every lock id.
  void LoadProgress();
  // Adds `delta` (negative to spend) to `coin`; a result past the store's integer stops at its
  // edge, and the log says so the first time.
  void ChangeCoins(int delta);

  // ---- Locks ---------------------------------------------------------------------------
  // "chooseNum_type_item" with plain decimal numbers.
  static std::string LockId(int chooseNum, int type, int item);
  // True in god mode or when the item's stored state is 0 (a missing key reads 0).
  bool GetOpenItem(int chooseNum, int type, int item) const;
  bool GetOpenItem(const std::string& idText) const;
  // The cost in the lock list; 0, with a warning, for an id it does not hold.
  int GetCostItem(int a, int b, int c) const;
  int GetCostItem(const std::string& idText) const;
  // Stores the item as open (0) or locked (1).
  void OnLockSaveItem(int chooseNum, int type, int item, bool isOpen);
  void OnLockSaveItem(const std::string& idText, bool isOpen);
  // God mode for the rest of the run; nothing is stored.
  void OnLockAllItem();

  void Fields(FieldVisitor& v) override {
    v("db", db);
    v("ab", ab);
    v("coin", coin);
    v("choose", choose);
    v("isGodMode", isGodMode);
  }
  void Start() override;

 private:
  inline static Ref<Setting> cachedInst_;
  rx::Subscription coinSaver_;
  bool saturationLogged_ = false;
  mutable std::set<std::string> oddLockValuesWarned_;  // lock ids whose stored value was neither 0 nor 1
};
