#include "app/LockPriceBadge.h"

#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Reflection.h"
#include "progress/NokButtonLock.h"

GLASSFUL_REGISTER_COMPONENT(LockPriceBadge)

namespace {
constexpr int kLockedBehindCoins = 2;
}

void LockPriceBadge::Fields(FieldVisitor& v) {
  v("lockButton", lockButton);
  v("badge", badge);
  v("priceText", priceText);
}

void LockPriceBadge::OnEnable() {
  NokButtonLock* button = lockButton.Get();
  if (!button) return;
  // The button works its lock out at its own enable, which may come after this one: the
  // cell tells us either way.
  button->numLock
      .Subscribe([this](const int& state) {
        const bool priced = state == kLockedBehindCoins;
        if (badge) badge->SetActive(priced);
        if (priced && priceText && lockButton) priceText->text = std::to_string(lockButton->cost);
      })
      .AddTo(this);
}
