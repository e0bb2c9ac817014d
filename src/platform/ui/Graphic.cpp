/*
 * Answers where a graphic lies and whether a point gets through to it, and gives access to its
 * pointer event streams. Hit tests climb the parents through PassesRaycastFilters, which the event
 * system also uses. The streams live in a PointerEventStreams component on the same object, which
 * Of() adds on first request.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventStreams.h"
#include "platform/ui/ScreenPoints.h"

GLASSFUL_REGISTER_COMPONENT(PointerEventStreams)

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return Canvas::RootOf(transform()); }

Rect Graphic::GetPixelAdjustedRect() const {
  const RectTransform* rt = rectTransform();
  return rt ? rt->rect() : Rect{};
}

bool Graphic::Raycast(Vector2 screenPoint) const {
  // The rectangle is tested first, so a miss never climbs the parents.
  return ScreenPoints::RectangleContainsScreenPoint(rectTransform(), screenPoint) &&
         PassesRaycastFilters(transform(), screenPoint);
}

bool PassesRaycastFilters(const Transform* t, Vector2 screenPoint) {
  bool ignoreParentGroups = false;
  for (; t; t = t->parent()) {
    const auto& comps = t->gameObject()->components();
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c);
      if (!filter || !c->enabled()) continue;
      if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
        // A group that ignores its parents also silences every group above it.
        if (ignoreParentGroups) continue;
        // Set before this group is asked, so the group itself still has its say. Only canvas
        // groups above fall silent: a mask higher up can still refuse the point.
        if (group->ignoreParentGroups) ignoreParentGroups = true;
      }
      if (!filter->IsRaycastLocationValid(screenPoint)) return false;
    }
  }
  return true;
}

rx::Observable<PointerEventData> Graphic::OnPointerDownAsObservable() {
  return PointerEventStreams::Of(*gameObject())->OnPointerDownAsObservable();
}
rx::Observable<PointerEventData> Graphic::OnPointerUpAsObservable() {
  return PointerEventStreams::Of(*gameObject())->OnPointerUpAsObservable();
}
rx::Observable<PointerEventData> Graphic::OnPointerClickAsObservable() {
  return PointerEventStreams::Of(*gameObject())->OnPointerClickAsObservable();
}

// Reuses the component if there is one, so all graphics and callers on one object share the same
// three streams.
PointerEventStreams* PointerEventStreams::Of(GameObject& go) {
  if (auto* t = go.GetComponent<PointerEventStreams>()) return t;
  return go.AddComponent<PointerEventStreams>();
}

void PointerEventStreams::OnDestroy() {
  // Completing the streams tells subscribers that no more events will come from this object.
  down_.OnCompleted();
  up_.OnCompleted();
  click_.OnCompleted();
}
