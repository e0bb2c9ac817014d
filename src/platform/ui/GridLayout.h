#pragma once
// Lays the active children of its rectangle out in rows of `columns` cells, centred on the
// rectangle: each child is put at its cell's centre and sized to `cellSize`. The layout is
// applied every frame before and after the late-frame calls, so children added at any point
// of a frame are in place when it is drawn. An incomplete last row is centred too.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class GridLayout : public Component {
  GLASSFUL_COMPONENT(GridLayout)
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  std::int32_t columns = 1;

  // Puts every active child in its cell now.
  void Arrange();

  void Fields(FieldVisitor& v) override;
  void Update() override { Arrange(); }
  void LateUpdate() override { Arrange(); }
};
