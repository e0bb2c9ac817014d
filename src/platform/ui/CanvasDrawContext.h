#pragma once
// What a graphic is given when the canvas drawing pass reaches it: the device, the masks that
// enclose it, its root canvas's mapping, its world matrix and the canvas groups' alpha.
#include "platform/engine/Math.h"
#include "platform/render/ClipStack.h"
#include "platform/render/Device.h"
#include "platform/ui/CanvasMapping.h"

class Graphic;

struct CanvasDrawContext {
  render::Device& device;
  const render::ClipStack& clip;
  const CanvasMapping& mapping;
  Matrix4x4 localToWorld;
  float alpha = 1;  // every enclosing canvas group's alpha, multiplied

  // A rectangle of the graphic's local space on the screen, corners in the drawing order
  // (bottom-left, top-left, top-right, bottom-right).
  void RectToScreen(const Rect& local, Vector2 out[4]) const;
  // Screen pixels per local unit (for borders and font sizes), from the area the unit square
  // covers, so rotation does not change it.
  float PixelsPerUnit() const;
  // The colour the graphic draws with: its colour, its tint and the groups' alpha.
  Color ColorOf(const Graphic& graphic) const;
};
