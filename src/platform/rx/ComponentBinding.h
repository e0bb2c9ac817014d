#pragma once
// Streams and subscriptions bound to a component's enabled state.
//
// Both rest on Component::RunOnDisable, which runs an action once at the component's next
// disable or its destruction. So a binding made while the component is inactive (in Awake,
// before the first enable) lasts until the component is next disabled or destroyed.
// A null component counts as already gone.
//
//   subscription.AddTo(component)   (declared in Subscription.h) ends the subscription then.
//   Timer(due, component)           as Timer(due), but completes without a signal as soon
//                                   as the component is disabled. A component destroyed
//                                   without ever having been enabled ends it silently (its
//                                   subscriber must not be called into a half-destroyed
//                                   object).
#include "platform/rx/Observable.h"

class Component;

namespace rx {

Observable<Unit> Timer(double dueSeconds, Component* owner);

}  // namespace rx
