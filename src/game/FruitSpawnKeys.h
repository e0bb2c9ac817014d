#pragma once
// A stand-in for the fruit pad while playing on the desktop: the number keys 0 to 8 drop the
// catalogue piece of that number into the glass (0 is the ice).
#include "platform/engine/Component.h"

class FruitSpawnKeys : public Component {
  GLASSFUL_COMPONENT(FruitSpawnKeys)
 public:
  void Update() override;
};
