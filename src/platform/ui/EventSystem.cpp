/*
 * Finds the graphics under a pointer and turns queued presses and releases into handler calls. Hit
 * testing walks the root canvases in the order they are drawn, so the last graphic visited is the
 * topmost. What a press found is kept in a per-pointer slot until the release, which decides from
 * it who gets the up and whether a click follows. Enabled systems register themselves in a shared
 * list from which the current one is chosen.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScreenPoints.h"
#include "platform/ui/UiFrameHooks.h"

GLASSFUL_REGISTER_COMPONENT(EventSystem)

namespace {

constexpr const char* kFallbackName = "EventSystem";

// Holds raw pointers in the order the systems were enabled; OnDisable must take each one out
// again.
std::vector<EventSystem*>& EnabledSystems() {
  static std::vector<EventSystem*> systems;
  return systems;
}

Ref<EventSystem>& Fallback() {
  static Ref<EventSystem> fallback;
  return fallback;
}

std::vector<Canvas*>& CanvasScratch() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// Visits, in drawing order, every graphic under the root canvases that the point hits. World
// matrices are built on the way down; the filters (the slower test) are asked only for
// graphics whose rectangle holds the point. Subtrees of masks that do not contain the point
// are skipped whole.
template <class Visit>
void VisitCandidates(GameObject& go, const Matrix4x4& parentWorld, Vector2 screen, Visit& visit) {
  if (!go.activeInHierarchy()) return;
  const auto* rt = dynamic_cast<const RectTransform*>(go.transform());
  // An object without a RectTransform ends the walk here, so graphics below it are not hit either.
  if (!rt) return;
  const Matrix4x4 world = parentWorld * rt->localMatrix();
  const auto& comps = go.components();
  bool inside = false, tested = false, hasMask = false;
  // The matrix inverse and rectangle test run at most once per object, and not at all when no
  // enabled graphic or mask asks for them.
  auto pointInside = [&] {
    if (!tested) {
      Vector2 local;
      inside = ScreenPoints::ScreenPointToLocalPoint(world.InverseAffine(), screen, local) &&
               rt->rect().Contains(local);
      tested = true;
    }
    return inside;
  };
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (auto* g = dynamic_cast<Graphic*>(c)) {
      // The conditions go from cheap to costly: the filters walk up the parents, so they come
      // last.
      if (g->enabled() && g->raycastTarget && pointInside() && PassesRaycastFilters(rt, screen)) visit(*g);
    } else if (auto* m = dynamic_cast<Mask*>(c)) {
      hasMask = hasMask || m->enabled();
    }
  }
  // A point outside the mask's rectangle cannot hit anything below it, so the children need no
  // visit.
  if (hasMask && !pointInside()) return;
  for (const auto& child : go.children()) VisitCandidates(*child, world, screen, visit);
}

template <class Visit>
void VisitAllCanvases(Vector2 screen, Visit& visit) {
  auto& canvases = CanvasScratch();
  Canvas::CollectRootCanvases(canvases);
  for (Canvas* canvas : canvases) {
    const Transform* parent = canvas->transform()->parent();
    const Matrix4x4 parentWorld = parent ? parent->localToWorldMatrix() : Matrix4x4{};
    VisitCandidates(*canvas->gameObject(), parentWorld, screen, visit);
  }
}

template <class Handler, class Call>
void Execute(GameObject* go, Call&& call) {
  if (!go) return;
  const auto& comps = go->components();
  for (size_t i = 0; i < comps.size(); ++i) {  // a handler may add components
    Component* c = comps[i].get();
    // Activity is checked just before each call, so a component that an earlier handler disabled
    // is passed over.
    if (auto* h = dynamic_cast<Handler*>(c); h && c->isActiveAndEnabled()) call(*h);
  }
}

}  // namespace

namespace detail {
// Climbs from the object to the root and stops at the first with a match. A disabled implementer
// does not count, so the search goes on to the parents.
GameObject* FindHandler(GameObject* go, bool (*implements)(Component*)) {
  for (; go; go = go->parentObject()) {
    for (const auto& c : go->components()) {
      if (implements(c.get()) && c->isActiveAndEnabled()) return go;
    }
  }
  return nullptr;
}
}  // namespace detail

void EventSystem::OnEnable() {
  UiFrameHooks::Ensure();
  EnabledSystems().push_back(this);
}

void EventSystem::OnDisable() { std::erase(EnabledSystems(), this); }

EventSystem* EventSystem::current() {
  auto& systems = EnabledSystems();
  for (EventSystem* s : systems) {
    // If the fallback was made first and a scene then enables its own system, the list holds both
    // and the scene's one is returned.
    if (s != Fallback().Get()) return s;  // a scene's own one wins over the one made here
  }
  if (!systems.empty()) return systems.front();
  GameObject* go = GameObject::Create(kFallbackName, SceneManager::PersistentScene());
  Fallback() = go->AddComponent<EventSystem>();
  return Fallback().Get();
}

Graphic* EventSystem::RaycastTop(Vector2 screen) {
  Graphic* top = nullptr;
  // Each later hit overwrites the earlier one, which leaves the graphic drawn last.
  auto keepLast = [&](Graphic& g) { top = &g; };
  VisitAllCanvases(screen, keepLast);
  return top;
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) {
  out.clear();
  int depth = 0;
  // Depth counts up in drawing order before the list is reversed: three hits get 0, 1 and 2 and
  // come out as 2, 1, 0.
  auto collect = [&](Graphic& g) { out.push_back({&g, g.gameObject(), depth++}); };
  VisitAllCanvases(screen, collect);
  std::reverse(out.begin(), out.end());
}

// A slot already held for this id is looked for before a free one, so a release finds the state
// its press stored.
EventSystem::PointerState& EventSystem::Slot(int pointerId) {
  for (auto& p : pointers_) {
    if (p.used && p.id == pointerId) return p;
  }
  for (auto& p : pointers_) {
    if (!p.used) {
      p = PointerState{};
      p.used = true;
      p.id = pointerId;
      return p;
    }
  }
  // More fingers than slots: the first slot is taken over.
  pointers_[0] = PointerState{};
  pointers_[0].used = true;
  pointers_[0].id = pointerId;
  return pointers_[0];
}

void EventSystem::HandleEvent(const PointerEvent& event) {
  // On a 540 × 960 screen the reference scale is 0.5, so canvas point (540, 480) becomes pixel
  // (270, 720).
  const Vector2 screen = event.inCanvas ? CanvasScreen::ReferenceMapping().CanvasToScreen(event.position) : event.position;
  PointerState& p = Slot(event.pointerId);
  switch (event.kind) {
    case PointerEvent::Kind::Down:
      if (p.down) Up(p, screen);  // a lost release: end the old press without a click
      Down(p, screen);
      break;
    case PointerEvent::Kind::Up:
      if (p.down) Up(p, screen);
      p.used = false;
      break;
    case PointerEvent::Kind::Move:
      // Slot claims an entry even for a pointer that only hovers; giving it back keeps the slots
      // for pointers that are pressed.
      if (!p.down) p.used = false;
      break;
  }
}

void EventSystem::Down(PointerState& p, Vector2 screen) {
  Graphic* hit = RaycastTop(screen);
  GameObject* hitObject = hit ? hit->gameObject() : nullptr;
  PointerEventData e;
  e.pointerId = p.id;
  e.position = e.pressPosition = screen;
  e.pointerCurrentRaycast = e.rawPointerPress = hitObject;
  GameObject* downHandler = GetEventHandler<PointerDownListener>(hitObject);
  GameObject* clickHandler = GetEventHandler<PointerClickListener>(hitObject);
  // The press and the click may belong to different objects: a child with a down handler takes the
  // press while its parent is remembered for the click.
  e.pointerPress = downHandler ? downHandler : clickHandler;
  p.down = true;
  p.pressPosition = screen;
  p.rawPress = hitObject;
  p.press = e.pointerPress;
  p.clickHandler = clickHandler;
  // The slot is filled before the handler runs, so IsPointerPressing already answers true inside
  // OnPointerDown.
  Execute<PointerDownListener>(downHandler, [&](PointerDownListener& h) { h.OnPointerDown(e); });
}

void EventSystem::Up(PointerState& p, Vector2 screen) {
  Graphic* hit = RaycastTop(screen);
  GameObject* hitObject = hit ? hit->gameObject() : nullptr;
  PointerEventData e;
  e.pointerId = p.id;
  e.position = screen;
  e.pressPosition = p.pressPosition;
  e.pointerCurrentRaycast = hitObject;
  e.rawPointerPress = p.rawPress;
  e.pointerPress = p.press;
  // The targets are read out before the slot is cleared, and the handlers run after. Inside
  // OnPointerUp the pointer therefore no longer counts as pressing.
  GameObject* pressed = p.press.Get();
  GameObject* clickHandler = p.clickHandler.Get();
  p.down = false;
  p.press.Reset();
  p.rawPress.Reset();
  p.clickHandler.Reset();
  Execute<PointerUpListener>(pressed, [&](PointerUpListener& h) { h.OnPointerUp(e); });
  // The handler is looked up again after OnPointerUp has run, so an object that the up handler
  // deactivated gets no click. Releasing over another child of the same click handler still
  // clicks.
  if (clickHandler && GetEventHandler<PointerClickListener>(hitObject) == clickHandler) {
    Execute<PointerClickListener>(clickHandler, [&](PointerClickListener& h) { h.OnPointerClick(e); });
  }
}

bool EventSystem::IsPointerPressing(int pointerId) const {
  // A pointer held down over empty space gives false, because nothing took its press.
  return std::any_of(pointers_.begin(), pointers_.end(),
                     [&](const PointerState& p) { return p.used && p.id == pointerId && p.down && p.press; });
}

void EventSystem::ProcessPointerQueue() {
  static std::vector<PointerEvent> events;
  Pointer::Drain(events);
  // Leaving before current() means a frame without events does not create the fallback system.
  if (events.empty()) return;
  EventSystem* system = current();
  for (const PointerEvent& e : events) system->HandleEvent(e);
}
