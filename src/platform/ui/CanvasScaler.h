#pragma once
// Scales a root canvas with the screen: the reference layout (1080 × 1920) is matched by
// height by default, so scaleFactor = screen height / 1920 and the canvas is 1920 units tall
// and screen width / scaleFactor wide.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

class CanvasScaler final : public Component {
  GLASSFUL_COMPONENT(CanvasScaler)
 public:
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 1;  // 0: match width, 1: match height

  void Fields(FieldVisitor& v) override {
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
  }
  void OnEnable() override;
  void OnDisable() override;
};
