#pragma once
// The root of an interface tree. A root canvas covers the screen: its RectTransform is sized
// to the screen in canvas units (through the CanvasScaler on the same object, if any) and it
// is placed in the 2D world at the camera's centre with a scale that turns canvas units into
// world units (CanvasMapping.h). Everything under it draws in hierarchy order; root canvases
// draw by `sortingOrder`, equal orders in hierarchy order.
//
// A canvas under another canvas is simply part of the outer tree.
#include <vector>

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/TransformStamp.h"
#include "platform/ui/CanvasMapping.h"

class RectTransform;

class Canvas final : public Component {
  GLASSFUL_COMPONENT(Canvas)
 public:
  Canvas();
  ~Canvas() override;

  int sortingOrder = 0;

  void Fields(FieldVisitor& v) override { v("sortingOrder", sortingOrder); }
  void OnEnable() override;

  RectTransform* rectTransform() const;
  // The mapping of this canvas (of its root canvas, for a nested one), as laid out last.
  const CanvasMapping& mapping() const;
  float scaleFactor() const { return mapping().scaleFactor; }
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;

  // Lays a root canvas over a screen of `screenSize` pixels; nested canvases ignore it.
  void ApplyLayout(Vector2 screenSize);

  // The nearest canvas at or above `t`, and the root canvas over it; null outside canvases.
  static Canvas* Enclosing(const Transform* t);
  static Canvas* RootOf(const Transform* t);
  // Every active, enabled root canvas of the loaded scenes, in drawing order. `out` is
  // cleared and refilled (its storage is reused).
  static void CollectRootCanvases(std::vector<Canvas*>& out);

 private:
  // What the last layout was made from (screen, scaler on, reference, match) and the transform
  // it left. A layout is laid again every frame; from the same inputs onto a transform that
  // still holds what a layout that changed nothing left, it would change nothing again.
  using LayoutInputs = std::array<float, 6>;
  static bool SameLayoutInputs(const LayoutInputs& a, const LayoutInputs& b);
  CanvasMapping mapping_;
  LayoutInputs laidOutFrom_{};
  TransformStamp laidOut_;
  bool layoutSettled_ = false;
};
