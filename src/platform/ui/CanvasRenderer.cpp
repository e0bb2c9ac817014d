/*
 * Draws the interface by walking each root canvas's tree from parent to child. Layout runs first,
 * so the matrices and rectangles read during the walk belong to this frame. World matrix and alpha
 * travel down as arguments, while masks share one clip stack that must be balanced again when a
 * subtree is done.
 */
#include "platform/ui/CanvasRenderer.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/render/Device.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasDrawContext.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/PictureWarmUp.h"
#include "platform/ui/ScreenPoints.h"
#include "platform/ui/UiFrameHooks.h"

namespace {

struct Pass {
  render::Device& device;
  render::ClipStack& clip;
  const CanvasMapping& mapping;
};

// One stack serves every canvas and frame; DrawCanvases clears it before each canvas and after the
// last.
render::ClipStack& ClipScratch() {
  static render::ClipStack clip;
  return clip;
}

std::vector<Canvas*>& CanvasScratch() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// The innermost mask has no area (collapsed or scaled to nothing): nothing below can show.
bool ClipHidesAll(const render::ClipStack& clip) {
  return !clip.Empty() && clip[clip.Depth() - 1].empty;
}

void DrawObject(GameObject& go, const Matrix4x4& parentWorld, float parentAlpha, Pass& pass) {
  if (!go.activeInHierarchy()) return;
  const Matrix4x4 world = parentWorld * go.transform()->localMatrix();
  const auto& comps = go.components();
  float alpha = parentAlpha;
  Mask* mask = nullptr;
  // Groups and masks are gathered before anything draws, because they act on the object's own
  // graphics wherever they stand in the component list.
  for (const auto& c : comps) {
    if (!c->enabled()) continue;
    if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
      // With 0.5 from above and a group alpha of 0.4, the result is 0.2, or 0.4 when the group
      // ignores its parents.
      alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    } else if (auto* m = dynamic_cast<Mask*>(c.get())) {
      mask = m;
    }
  }
  // Zero alpha skips only this object's graphics. The children are still walked, since a group
  // below that ignores its parents can make them visible again.
  if (alpha > 0 && (!mask || mask->showMaskGraphic)) {
    for (size_t i = 0; i < comps.size(); ++i) {
      auto* g = dynamic_cast<Graphic*>(comps[i].get());
      if (!g || !g->enabled() || !g->rectTransform()) continue;
      const CanvasDrawContext context{pass.device, pass.clip, pass.mapping, world, alpha};
      g->Draw(context);
    }
  }
  bool pushed = false;
  if (mask && mask->rectTransform()) {
    Vector2 corners[4];
    ScreenPoints::LocalRectToScreen(world, mask->rectTransform()->rect(), corners);
    pass.clip.Push(corners);
    pushed = true;
    if (ClipHidesAll(pass.clip)) {
      // The early return needs its own pop, or the siblings drawn next would be cut by this mask
      // too.
      pass.clip.Pop();
      return;
    }
  }
  for (const auto& child : go.children()) DrawObject(*child, world, alpha, pass);
  if (pushed) pass.clip.Pop();
}

}  // namespace

namespace CanvasRenderer {

void LayOut(render::Device& device) {
  const render::PixelSize size = device.Size();
  // The size is stored before the layout hooks run, so that they can lay out for the new screen.
  CanvasScreen::SetSize({static_cast<float>(size.width), static_cast<float>(size.height)});
  UiFrameHooks::RunLayout();  // what Update changed (fitters, screen size) shows this frame
}

void DrawCanvases(render::Device& device) {
  LayOut(device);

  auto& canvases = CanvasScratch();
  Canvas::CollectRootCanvases(canvases);
  render::ClipStack& clip = ClipScratch();
  for (Canvas* canvas : canvases) {
    clip.Clear();
    const Transform* parent = canvas->transform()->parent();
    // DrawObject multiplies in the canvas's own local matrix, so only the matrix of what lies
    // above it is passed here.
    const Matrix4x4 parentWorld = parent ? parent->localToWorldMatrix() : Matrix4x4{};
    Pass pass{device, clip, canvas->mapping()};
    DrawObject(*canvas->gameObject(), parentWorld, 1.f, pass);
  }
  clip.Clear();
  // A scene waiting off screen gets one of its pictures ready each frame.
  PictureWarmUp::PrepareNext(device);
}

void DrawFrame(render::Device& device, bool keepOpen) {
  device.BeginFrame(kClearColor);
  DrawCanvases(device);
  if (!keepOpen) device.EndFrame();
}

}  // namespace CanvasRenderer
