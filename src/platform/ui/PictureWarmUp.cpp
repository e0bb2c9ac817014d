/*
 * Turns the visible images of a laid-out tree into queue entries and hands them one at a time to
 * Image::PictureOver. LayOut has to run before Plan, which reads the rectangles and canvas scales
 * as it finds them. Plan appends to the one shared queue, so entries from several calls add up
 * until PrepareNext takes them, Forget drops them or a new run clears them.
 */
#include "platform/ui/PictureWarmUp.h"

#include <deque>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/run/RunHooks.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasMapping.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenPoints.h"

namespace PictureWarmUp {

namespace {

// Holds its own reference to the sprite and a copy of the corners, so an entry stays usable after
// the tree it came from is gone.
struct Noted {
  SpriteRef sprite;
  bool sliced = false;
  float canvasScale = 1;
  Vector2 corners[4];
};

std::deque<Noted>& Queue() {
  static std::deque<Noted> queue;
  return queue;
}

// A new run starts with nothing noted.
[[maybe_unused]] const bool kForgottenEachRun = RunHooks::AddReset([] { Queue().clear(); });

template <class T>
T* EnabledOn(const GameObject& go) {
  T* c = go.GetComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

// Calls `visit` for each object of the tree that would be active once live, parents first.
template <class Visit>
void EachActive(GameObject& go, const Visit& visit) {
  if (!go.activeSelf()) return;
  visit(go);
  for (const auto& child : go.children()) EachActive(*child, visit);
}

void NoteImage(const Image& image, const Matrix4x4& world, float canvasScale, std::size_t& noted) {
  // An image without a sprite has no picture to prepare, and one with zero alpha would show
  // nothing.
  if (!image.enabled() || !image.sprite || !image.rectTransform() || image.color.a <= 0) return;
  Noted n;
  n.sprite = image.sprite;
  // A sliced image whose sprite has no border is noted as unsliced, yet below it still takes the
  // whole rectangle, not the aspect-fitted one.
  n.sliced = image.type == Image::Type::Sliced && image.sprite->hasBorder();
  n.canvasScale = canvasScale;
  // The rectangle the drawing pass takes for each kind of image.
  const Rect drawn = image.type == Image::Type::Sliced ? image.GetPixelAdjustedRect() : image.DrawnRect();
  ScreenPoints::LocalRectToScreen(world, drawn, n.corners);
  Queue().push_back(std::move(n));
  ++noted;
}

// Builds each world matrix on the way down from the parent's, and passes the root canvas's scale
// to the whole branch. An inactive object or a fully transparent group ends the walk for
// everything below it.
void NoteTree(const GameObject& go, const Matrix4x4& parentWorld, float canvasScale, std::size_t& noted) {
  if (!go.activeSelf()) return;
  const CanvasGroup* group = EnabledOn<CanvasGroup>(go);
  if (group && group->alpha <= 0) return;  // hidden until something shows it
  const Matrix4x4 world = parentWorld * go.transform()->localMatrix();
  for (const auto& c : go.components()) {
    if (const auto* image = dynamic_cast<const Image*>(c.get())) NoteImage(*image, world, canvasScale, noted);
  }
  for (const auto& child : go.children()) NoteTree(*child, world, canvasScale, noted);
}

// Looks down each branch for its first active canvas: a root canvas, drawn with its tree.
void NoteCanvases(const GameObject& go, std::size_t& noted) {
  if (!go.activeSelf()) return;
  if (const Canvas* canvas = EnabledOn<Canvas>(go)) {
    const Transform* parent = go.transform()->parent();
    const Matrix4x4 parentWorld = parent ? parent->localToWorldMatrix() : Matrix4x4{};
    NoteTree(go, parentWorld, canvas->mapping().scaleFactor, noted);
    // NoteTree has already covered everything below this canvas; going further would note the
    // images of nested canvases twice.
    return;
  }
  for (const auto& child : go.children()) NoteCanvases(*child, noted);
}

}  // namespace

// The canvases get a full pass of their own, so each fitter works on rectangles already laid out
// for the screen.
void LayOut(GameObject& root) {
  const Vector2 screen = CanvasScreen::Size();
  EachActive(root, [&](GameObject& go) {
    if (Canvas* canvas = EnabledOn<Canvas>(go)) canvas->ApplyLayout(screen);
  });
  EachActive(root, [](GameObject& go) {
    if (AspectRatioFitter* fitter = EnabledOn<AspectRatioFitter>(go)) fitter->Apply();
  });
}

std::size_t Plan(const GameObject& root) {
  std::size_t noted = 0;
  NoteCanvases(root, noted);
  return noted;
}

bool PrepareNext(render::Device& device) {
  auto& queue = Queue();
  if (queue.empty()) return false;
  // The entry leaves the queue before its picture is made, so one that cannot be prepared is not
  // tried again. True therefore means an entry was taken, not that a texture came out.
  const Noted n = std::move(queue.front());
  queue.pop_front();
  Image::PictureOver(*n.sprite, n.sliced, device, n.canvasScale, n.corners);
  return true;
}

std::size_t Pending() { return Queue().size(); }

void Forget() { Queue().clear(); }

}  // namespace PictureWarmUp
