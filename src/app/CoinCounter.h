#pragma once
// Shows the coin balance on the value text of its object, counting to each new balance.
#include "platform/engine/Component.h"

class CoinCounter : public Component {
  GLASSFUL_COMPONENT(CoinCounter)
 public:
  void OnEnable() override;
};
