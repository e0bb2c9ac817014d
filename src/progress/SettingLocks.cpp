// The lock operations of the progress store.
#include "platform/engine/Log.h"
#include "platform/prefs/Prefs.h"
#include "progress/Setting.h"

// The separators keep ids apart: (1, 12, 3) gives "1_12_3" and (11, 2, 3) gives "11_2_3".
std::string Setting::LockId(int chooseNum, int type, int item) {
  return std::to_string(chooseNum) + "_" + std::to_string(type) + "_" + std::to_string(item);
}

bool Setting::GetOpenItem(int chooseNum, int type, int item) const {
  return GetOpenItem(LockId(chooseNum, type, item));
}

bool Setting::GetOpenItem(const std::string& idText) const {
  if (isGodMode) return true;
  using Kind = PreferenceStore::Stored::Kind;
  const PreferenceStore::Stored stored = Prefs::Lookup(idText);
  if (stored.kind == Kind::Missing) return true;
  if (stored.kind == Kind::Integer && (stored.integer == 0 || stored.integer == 1)) return stored.integer == 0;
  // Only a hand edit of the store leaves anything else: the item stays locked rather than
  // opening for nothing, and the log says so once per item.
  if (oddLockValuesWarned_.insert(idText).second) {
    Log::Warning("Замок <b>" + idText + "</b>: в хранилище не 0 и не 1; элемент считается закрытым");
  }
  return false;
}

int Setting::GetCostItem(int a, int b, int c) const { return GetCostItem(LockId(a, b, c)); }

// The first matching entry wins. A result of 0 is ambiguous for the caller: a listed item may cost
// 0, and an unknown id gives 0 too.
int Setting::GetCostItem(const std::string& idText) const {
  if (db) {
    for (const auto& element : db->lockIdList) {
      if (element.idLockItem == idText) return element.cost;
    }
  }
  Log::Warning("Цена не найдена <b>" + idText + "</b>");
  return 0;
}

void Setting::OnLockSaveItem(int chooseNum, int type, int item, bool isOpen) {
  OnLockSaveItem(LockId(chooseNum, type, item), isOpen);
}

void Setting::OnLockSaveItem(const std::string& idText, bool isOpen) { Prefs::SetInt(idText, isOpen ? 0 : 1); }

void Setting::OnLockAllItem() { isGodMode = true; }
