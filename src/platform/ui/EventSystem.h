#pragma once
// Turns the queued pointer events (input/Pointer.h) into pointer down, up and click on the
// interface, once per frame in the Input phase.
//
//   down   the topmost graphic under the point that takes raycasts (the last one drawn) is
//          hit; the nearest down handler on it or its parents gets OnPointerDown and takes
//          the press (or, without one, the nearest click handler does)
//   up     the object that took the press gets OnPointerUp, wherever the pointer is; if the
//          nearest click handler under the release point is the one found at the press,
//          it gets OnPointerClick
//
// A graphic takes raycasts when it is active and enabled, has `raycastTarget`, lies under a
// root canvas, and every raycast filter on it and its parents lets the point through (masks,
// canvas groups that do not block raycasts, shaped buttons). Each pointer id (mouse, fingers)
// is tracked on its own.
//
// One event system serves the run: the first enabled one in a scene, or one made on first
// use in the scene that survives loads.
#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/input/Pointer.h"
#include "platform/ui/EventInterfaces.h"

class Graphic;
class Canvas;

struct RaycastResult {
  Graphic* graphic = nullptr;
  GameObject* gameObject = nullptr;
  int depth = 0;  // drawing order: higher is on top
};

class EventSystem : public Component {
  GLASSFUL_COMPONENT(EventSystem)
 public:
  static constexpr int kMaxPointers = 10;

  void OnEnable() override;
  void OnDisable() override;

  // The event system of the run, made on first use when no scene has one.
  static EventSystem* current();

  // The topmost graphic under the screen point that takes raycasts, or null.
  static Graphic* RaycastTop(Vector2 screenPoint);
  // Every graphic under the point that takes raycasts, topmost first (`out` is refilled).
  static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);

  // The nearest object from `go` up with an enabled component implementing `Handler`.
  template <class Handler>
  static GameObject* GetEventHandler(GameObject* go);

  // Delivers one event now (window pixels, or canvas units when `inCanvas`).
  void HandleEvent(const PointerEvent& event);
  // Drains the pointer queue through the current event system.
  static void ProcessPointerQueue();

  // True while the pointer with this id is down over something that took the press.
  bool IsPointerPressing(int pointerId) const;

 private:
  struct PointerState {
    int id = 0;
    bool used = false;
    bool down = false;
    Vector2 pressPosition;
    Ref<GameObject> rawPress, press, clickHandler;
  };
  PointerState& Slot(int pointerId);
  void Down(PointerState& p, Vector2 screen);
  void Up(PointerState& p, Vector2 screen);

  std::array<PointerState, kMaxPointers> pointers_{};
};

namespace detail {
GameObject* FindHandler(GameObject* go, bool (*implements)(Component*));
}

template <class Handler>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
  return detail::FindHandler(go, [](Component* c) { return dynamic_cast<Handler*>(c) != nullptr; });
}
