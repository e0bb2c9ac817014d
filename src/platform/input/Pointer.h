#pragma once
// Mouse and touch as a queue of pointer events in window pixels (origin top-left, as SDL
// reports them). The event system drains it once per frame; scripted taps push into it too,
// in canvas coordinates, so they go through the same raycasts as real clicks.
#include <vector>

#include "platform/engine/Math.h"

struct PointerEvent {
  enum class Kind { Down, Up, Move };
  Kind kind;
  Vector2 position;           // window pixels, or canvas units when `inCanvas`
  bool inCanvas = false;
  int pointerId = 0;
};

namespace Pointer {
void Push(PointerEvent e);
// Moves the queued events out (the queue's storage is kept for reuse).
void Drain(std::vector<PointerEvent>& out);
void Clear();
}  // namespace Pointer
