#pragma once
// The price badge of a lock button whose item is bought with coins: shown, with the price,
// while the button reads its item as locked behind coins; hidden otherwise.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

class NokButtonLock;

class LockPriceBadge : public Component {
  GLASSFUL_COMPONENT(LockPriceBadge)
 public:
  Ref<NokButtonLock> lockButton;  // the button whose item this prices
  Ref<GameObject> badge;          // the badge, shown while the item costs coins
  Ref<Text> priceText;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
};
