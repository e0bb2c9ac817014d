#pragma once
// A stand-in for the fruit pad while playing on the desktop: the number keys 1 to 8 drop the
// catalogue piece of that number into the glass the way a fruit button does, within the
// glass's limit (the ice, piece 0, comes by script).
#include "platform/engine/Component.h"

class FruitSpawnKeys : public Component {
  GLASSFUL_COMPONENT(FruitSpawnKeys)
 public:
  void Update() override;
};
