// A fresh run reads the player's preferences anew from its own store, and no offer popup of
// an earlier run is open or waits for its answer.
#include "platform/run/RunHooks.h"
#include "progress/NokAdsPopup.h"
#include "kit/services/NokPreferences.h"

namespace {
[[maybe_unused]] const bool kRegistered = RunHooks::AddReset([] {
  NokPreferences::ResetForTests();
  NokAdsPopup::isOpen = false;
  NokAdsPopup::disPopup().Clear();
});
}  // namespace
