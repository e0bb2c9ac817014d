// A fresh run reads the player's preferences anew from its own store and its catalogues anew
// from their files (a test-mode run marks the shared catalogue), and no offer popup of an
// earlier run is open or waits for its answer.
#include "ads/AccountBase.h"
#include "kit/services/NokPreferences.h"
#include "platform/run/RunHooks.h"
#include "progress/DataAsset.h"
#include "progress/DataBase.h"
#include "progress/NokAdsPopup.h"
#include "progress/StatsBase.h"

namespace {
[[maybe_unused]] const bool kRegistered = RunHooks::AddReset([] {
  NokPreferences::ResetForTests();
  NokAdsPopup::isOpen = false;
  NokAdsPopup::disPopup().Clear();
  DataAssets<StatsBase>::ClearCache();
  DataAssets<DataBase>::ClearCache();
  DataAssets<AccountBase>::ClearCache();
});
}  // namespace
