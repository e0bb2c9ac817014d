#pragma once
// The lock list: every lockable item with its price, and the coins one rewarded advertisement
// earns; authored in assets/data/DataBase.json.
//
// Items addressed by numbers have the lock id "chooseNum_typeNum_item" ("0_1_4"); others use
// any other text. The lock id is also the item's key in the preference store (1 locked, 0 open).
#include <string>
#include <vector>

#include "platform/engine/Reflection.h"

struct DataBase {
  static constexpr const char* ASSET_NAME = "DataBase";

  struct LockElement {
    std::string idLockItem;
    // 0: open from the start; -1: opened by watching a rewarded advertisement; a positive
    // value: the price in coins.
    int cost = 0;

    void Fields(FieldVisitor& v) {
      v("idLockItem", idLockItem);
      v("cost", cost);
    }
  };

  int coinForAds = 50;  // coins granted for one watched rewarded advertisement
  std::vector<LockElement> lockIdList;

  // True when some element's id equals `id` exactly (case-sensitive).
  bool IsContains(const std::string& id) const {
    for (const auto& element : lockIdList) {
      if (element.idLockItem == id) return true;
    }
    return false;
  }

  void Fields(FieldVisitor& v) {
    v("coinForAds", coinForAds);
    v("lockIdList", lockIdList);
  }
};
