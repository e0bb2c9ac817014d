/*
 * Holds pending pointer events in one shared queue; Drain swaps buffers, so the caller's emptied
 * storage serves next.
 */
#include "platform/input/Pointer.h"

namespace {
std::vector<PointerEvent>& Queue() {
  static std::vector<PointerEvent> q;
  return q;
}
}  // namespace

namespace Pointer {
void Push(PointerEvent e) { Queue().push_back(e); }
void Drain(std::vector<PointerEvent>& out) {
  out.clear();
  out.swap(Queue());
}
void Clear() { Queue().clear(); }
}  // namespace Pointer
