#pragma once
// Keeps a rectangle at an aspect ratio (width / height):
//   WidthControlsHeight  the height follows the width
//   HeightControlsWidth  the width follows the height
//   FitInParent          the largest rectangle of that aspect inside the parent, centred
//   EnvelopeParent       the smallest rectangle of that aspect that covers the parent, centred
// It applies when enabled and in every frame's layout pass (parents before children), and
// on Apply().
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/NamedEnumCodec.h"

class RectTransform;

class AspectRatioFitter : public Component {
  GLASSFUL_COMPONENT(AspectRatioFitter)
 public:
  enum class AspectMode { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2, FitInParent = 3, EnvelopeParent = 4 };

  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  void Apply();
  // Every enabled fitter, parents before children.
  static void ApplyAll();

 private:
  RectTransform* rectTransform() const;
};

GLASSFUL_NAMED_ENUM(AspectRatioFitter::AspectMode, {"None", 0}, {"WidthControlsHeight", 1},
                    {"HeightControlsWidth", 2}, {"FitInParent", 3}, {"EnvelopeParent", 4})
