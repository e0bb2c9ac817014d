#pragma once
// Makes an interface object wobble while it is enabled: up and down by `forceShake.y` over
// `timeStep` seconds each way, and across `startPos.x` +- `forceShake.x` / 2 twice as slowly,
// both eased in and out without end. Disabling it stops the moves (they carry the object's
// name as their id).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

class ShakeAnimation : public Component {
  GLASSFUL_COMPONENT(ShakeAnimation)
 public:
  Vector3 startPos;    // the rest position (local)
  float timeStep = 0;  // seconds of one vertical swing
  Vector2 forceShake;  // x: width of the horizontal swing; y: height of the vertical swing

  void Fields(FieldVisitor& v) override {
    v("startPos", startPos);
    v("timeStep", timeStep);
    v("forceShake", forceShake);
  }
  void OnEnable() override;
  void OnDisable() override;
};
