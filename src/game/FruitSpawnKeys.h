#pragma once
// A stand-in for a finger on the fruit pad while playing on the desktop: the number keys 1 to 9
// tap the pad's nine buttons in their order (1 is the ice, the pad's first button). A key does
// what a tap on its button does, locks included: a locked piece offers itself for an
// advertisement and drops nothing, an open one is counted against the glass's limit. Keys
// work with the pad closed too; they rest while the offer popup is up, which covers the pad.
#include "platform/engine/Component.h"

class FruitSpawnKeys : public Component {
  GLASSFUL_COMPONENT(FruitSpawnKeys)
 public:
  void Update() override;
};
