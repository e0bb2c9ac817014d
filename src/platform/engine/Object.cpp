/*
 * Gives each object its id and anchor, and passes destruction requests on to Lifecycle.
 */
#include "platform/engine/Object.h"

#include "platform/engine/Lifecycle.h"

namespace {
std::uint64_t g_nextInstanceId = 1;
}

Object::Object() : anchor_(std::make_shared<detail::ObjectAnchor>()), id_(g_nextInstanceId++) {
  anchor_->target = this;
}

// Handles share the anchor and may outlive the object; clearing the target is what makes them read
// as empty.
Object::~Object() { anchor_->target = nullptr; }

void Object::Destroy(Object* obj, float delaySeconds) {
  if (!obj) return;
  // A delayed request leaves the flag unset here.
  if (delaySeconds <= 0) obj->destroyPending_ = true;
  Lifecycle::QueueDestroy(obj, delaySeconds);
}

void Object::DestroyNow(Object* obj) {
  if (obj) Lifecycle::DestroyNow(obj);
}
