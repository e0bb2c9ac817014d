#pragma once
// What the event system hands to the components it talks to, and the interfaces through which
// it finds them. A component takes part by implementing one of these next to `Component`:
//
//     class Button : public Component, public PointerClickListener { ... };
//
// The handler of an event is looked up on the object the pointer hit, then on its parents:
// the nearest object with an enabled component implementing the interface receives it.
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;         // screen pixels, top-left origin
  Vector2 pressPosition;    // where the pointer went down
  Ref<GameObject> pointerCurrentRaycast;  // the object under the pointer at this event
  Ref<GameObject> rawPointerPress;        // the object hit when the pointer went down
  Ref<GameObject> pointerPress;           // the handler object that took the press
};

class PointerDownListener {
 public:
  virtual ~PointerDownListener() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

// Sent to the object that took the press, wherever the pointer is released.
class PointerUpListener {
 public:
  virtual ~PointerUpListener() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// A press and a release over the same click handler.
class PointerClickListener {
 public:
  virtual ~PointerClickListener() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// Asked by raycasts, on the hit graphic's object and each of its parents: may this screen
// point (pixels, top-left origin) hit here? A shaped button reads its sprite's alpha; a mask
// refuses points outside its rectangle; a canvas group refuses everything while it does not
// block raycasts.
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint) = 0;
};
