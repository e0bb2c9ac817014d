#pragma once
// Something the canvas draws and the pointer can hit: a colour, whether it takes raycasts,
// and its RectTransform. Image, RawImage and Text derive from it.
//
// A graphic is hit when the screen point lies over its rectangle and every raycast filter on
// its object and its parents lets the point through (masks, canvas groups, shaped buttons).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"
#include "platform/rx/Observable.h"
#include "platform/ui/EventInterfaces.h"

class Canvas;
class RectTransform;
struct CanvasDrawContext;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  void Fields(FieldVisitor& v) override {
    v("color", color);
    v("raycastTarget", raycastTarget);
  }

  RectTransform* rectTransform() const;
  // The root canvas this graphic draws on, or null when it is under none.
  Canvas* canvas() const;
  // The rectangle the graphic fills, in its local space.
  Rect GetPixelAdjustedRect() const;

  // A colour multiplied on top of `color` while drawing (button transitions); not authored.
  Color tint() const { return tint_; }
  void CrossFadeColor(Color target) { tint_ = target; }

  // True when the screen point (pixels, top-left origin) lies over the rectangle and every
  // filter on this object and its parents accepts it. Ignores raycastTarget and activity:
  // the event system checks those.
  bool Raycast(Vector2 screenPoint) const;

  // The pointer events of this object, for components that ask (made on first use; they
  // end when the object is destroyed).
  rx::Observable<PointerEventData> OnPointerDownAsObservable();
  rx::Observable<PointerEventData> OnPointerUpAsObservable();
  rx::Observable<PointerEventData> OnPointerClickAsObservable();

  // Draws the graphic; called by the canvas drawing pass with the frame's state.
  virtual void Draw(const CanvasDrawContext& context) = 0;

 protected:
  Graphic() = default;

 private:
  Color tint_ = Color::White();
};

// Walks from `t` up to the root and asks every enabled raycast filter, honouring canvas
// groups that ignore their parents. True when all of them let the point through.
bool PassesRaycastFilters(const Transform* t, Vector2 screenPoint);
