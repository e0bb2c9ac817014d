#pragma once
// A placeholder that takes itself away: the object it sits on (children included) is
// removed as it wakes, before anything of it is drawn.
#include "platform/engine/Component.h"

class AdsBannerDestroy : public Component {
  GLASSFUL_COMPONENT(AdsBannerDestroy)
 public:
  void Awake() override;
};
