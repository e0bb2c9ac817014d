#include "platform/engine/Lifecycle.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectTree.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {

// The components a frame pass calls, in the order they were enabled: those still waiting
// for their Start, and those whose class has an Update or a LateUpdate of its own (the rest
// would be called for nothing). A removed entry leaves a hole that is squeezed out when no
// pass over that list is running, so passes never allocate or skip.
enum Pass { kStartPass, kUpdatePass, kLateUpdatePass, kPassCount };
struct PassList {
  std::vector<Component*> slots;
  int running = 0;
  size_t holes = 0;
};
PassList g_passes[kPassCount];

struct PendingDestroy {
  Ref<Object> target;
  double due;
};
std::vector<PendingDestroy> g_destroyQueue;

bool ParentAllowsActive(const GameObject& obj) {
  if (obj.parentObject()) return obj.parentObject()->activeInHierarchy();
  return obj.scene() && obj.scene()->isLoaded();
}

}  // namespace

// Component has private state the lifecycle owns; helpers outside the class reach it here.
struct ComponentAccess {
  static bool& awoken(Component& c) { return c.awoken_; }
  static bool& started(Component& c) { return c.started_; }
  static bool quietEnd(const Component& c) { return c.quietEnd_; }
  static int& slot(Component& c, Pass pass) { return c.passSlots_[pass]; }
  static void RunDisableActions(Component& c) { c.RunDisableActions(); }
};

static void JoinPass(Component& c, Pass pass) {
  PassList& list = g_passes[pass];
  ComponentAccess::slot(c, pass) = static_cast<int>(list.slots.size());
  list.slots.push_back(&c);
}

static void LeavePass(Component& c, Pass pass) {
  int& slot = ComponentAccess::slot(c, pass);
  if (slot < 0) return;
  PassList& list = g_passes[pass];
  list.slots[static_cast<size_t>(slot)] = nullptr;
  slot = -1;
  ++list.holes;
}

// The object should be live: it is active itself, its parent is live (or it is a root of
// a loaded scene) and nobody asked for its destruction.
static bool ShouldBeActive(const GameObject& obj) {
  return obj.activeSelf() && ParentAllowsActive(obj) && !obj.IsDestroyPending();
}

// Steps to the next entry of a list that the previous call may have changed: when `current`
// is still at `index` the walk moves on; when it was removed (destroyed or moved away) the
// entry that took its place is next.
template <class List, class T>
static void StepPast(const List& list, size_t& index, const Ref<T>& current) {
  if (index < list.size() && list[index].get() == current.Get()) ++index;
}

void Lifecycle::Refresh(GameObject& obj) {
  Ref<GameObject> keep(&obj);
  const bool should = ShouldBeActive(obj);
  const bool changed = should != obj.activeInHierarchy_;
  if (changed) {
    obj.activeInHierarchy_ = should;
    if (should) {
      WakeComponents(obj);
    } else {
      Routines::StopAllFor(&obj);
      for (size_t i = 0; i < obj.components_.size() && keep; ++i) DisableComponent(*obj.components_[i]);
    }
    if (!keep) return;
    if (obj.activeInHierarchy_ && !ShouldBeActive(obj)) {
      // Its own wake-up destroyed or deactivated it: it goes out before any child wakes.
      Refresh(obj);
      return;
    }
  }
  for (size_t i = 0; i < obj.children_.size();) {
    Ref<GameObject> child(obj.children_[i].get());
    const bool childShould = child->activeSelf() && obj.activeInHierarchy_;
    if (changed || childShould != child->activeInHierarchy_) Refresh(*child);
    if (!keep) return;
    if (obj.activeInHierarchy_ && !ShouldBeActive(obj)) {
      Refresh(obj);  // a child's wake-up destroyed or deactivated this object
      return;
    }
    StepPast(obj.children_, i, child);
  }
}

// Wakes and enables the components of an object that just became live. A wake call may
// destroy or deactivate the object, a component or others; the walk stops as soon as the
// object should no longer be live, so nothing later wakes, enables or starts.
void Lifecycle::WakeComponents(GameObject& obj) {
  Ref<GameObject> keep(&obj);
  for (size_t i = 0; i < obj.components_.size();) {
    Component& c = *obj.components_[i];
    Ref<Component> current(&c);
    if (!c.awoken_) Wake(c);
    if (!keep || !obj.activeInHierarchy_ || !ShouldBeActive(obj)) return;
    if (current) EnableComponent(c);
    if (!keep || !obj.activeInHierarchy_ || !ShouldBeActive(obj)) return;
    StepPast(obj.components_, i, current);
  }
}

// A component whose object is destroyed from its own wake call never gets OnDestroy: its
// Awake is the only call it ever hears (`quietEnd_` stays set).
void Lifecycle::Wake(Component& c) {
  Ref<Component> current(&c);
  c.awoken_ = true;
  c.quietEnd_ = true;
  c.Awake();
  if (!current) return;
  GameObject* go = c.gameObject();
  c.quietEnd_ = c.destroyPending_ || (go && go->IsDestroyPending());
}

void Lifecycle::RefreshComponent(Component& c) {
  GameObject* go = c.gameObject();
  if (!go) return;
  if (c.enabled() && go->activeInHierarchy()) {
    EnableComponent(c);
  } else {
    DisableComponent(c);
  }
}

void Lifecycle::Attach(Component& c) {
  GameObject* go = c.gameObject();
  if (!go || !go->activeInHierarchy()) return;
  Ref<GameObject> keep(go);
  Ref<Component> current(&c);
  Wake(c);
  if (!keep || !current) return;
  if (!ShouldBeActive(*go)) {
    Refresh(*go);  // destroyed from its Awake: the object leaves the live hierarchy unseen
    return;
  }
  if (go->activeInHierarchy()) EnableComponent(c);
}

void Lifecycle::EnableComponent(Component& c) {
  if (c.enabledInHierarchy_ || !c.enabled_ || c.destroyPending_) return;
  c.enabledInHierarchy_ = true;
  const unsigned calls = c.OwnFrameCalls();
  if (!c.started_) JoinPass(c, kStartPass);
  if (calls & Component::kUpdateCall) JoinPass(c, kUpdatePass);
  if (calls & Component::kLateUpdateCall) JoinPass(c, kLateUpdatePass);
  c.OnEnable();
}

void Lifecycle::DisableComponent(Component& c) {
  if (!c.enabledInHierarchy_) return;
  c.enabledInHierarchy_ = false;
  Unregister(c);
  c.OnDisable();
  c.RunDisableActions();
}

void Lifecycle::Unregister(Component& c) {
  for (int pass = 0; pass < kPassCount; ++pass) LeavePass(c, static_cast<Pass>(pass));
}

static void Squeeze(Pass pass) {
  PassList& list = g_passes[pass];
  if (list.running > 0 || list.holes == 0) return;
  auto& s = list.slots;
  size_t out = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (!s[i]) continue;
    s[out] = s[i];
    ComponentAccess::slot(*s[out], pass) = static_cast<int>(out);
    ++out;
  }
  s.resize(out);
  list.holes = 0;
}

template <class Fn>
static void ForEachIn(Pass pass, Fn&& fn) {
  PassList& list = g_passes[pass];
  ++list.running;
  const size_t count = list.slots.size();  // components enabled during the pass wait a frame
  for (size_t i = 0; i < count; ++i) {
    Component* c = list.slots[i];
    if (c) fn(*c);
  }
  --list.running;
  Squeeze(pass);
}

void Lifecycle::RunStarts() {
  ForEachIn(kStartPass, [](Component& c) {
    if (ComponentAccess::started(c)) return;
    ComponentAccess::started(c) = true;
    LeavePass(c, kStartPass);
    c.Start();
  });
}

void Lifecycle::RunUpdates() {
  ForEachIn(kUpdatePass, [](Component& c) {
    if (ComponentAccess::started(c)) c.Update();
  });
}

void Lifecycle::RunLateUpdates() {
  ForEachIn(kLateUpdatePass, [](Component& c) {
    if (ComponentAccess::started(c)) c.LateUpdate();
  });
}

void Lifecycle::QueueDestroy(Object* obj, float delaySeconds) {
  if (!obj) return;
  g_destroyQueue.push_back({Ref<Object>(obj), Time::time + std::max(0.f, delaySeconds)});
}

void Lifecycle::ProcessDestroyQueue() {
  // Destroying may queue more; those wait for the next frame's end.
  const double now = Time::time;
  std::vector<PendingDestroy> due;
  for (auto it = g_destroyQueue.begin(); it != g_destroyQueue.end();) {
    if (it->due <= now + 1e-9) {
      due.push_back(std::move(*it));
      it = g_destroyQueue.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& d : due) {
    if (Object* o = d.target.Get()) DestroyNow(o);
  }
}

void Lifecycle::ForgetPendingDestroys() { g_destroyQueue.clear(); }

void Lifecycle::DestroyNow(Object* obj) {
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    DestroyGameObject(*go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    DestroyComponent(*c);
  }
}

static void CallOnDestroy(GameObject& obj) {
  for (size_t i = 0; i < obj.components().size(); ++i) {
    Component& c = *obj.components()[i];
    if (ComponentAccess::awoken(c) && !ComponentAccess::quietEnd(c)) c.OnDestroy();
    // A component that was never enabled still owes its bound actions an ending.
    ComponentAccess::RunDisableActions(c);
  }
  for (size_t i = 0; i < obj.children().size(); ++i) CallOnDestroy(*obj.children()[i]);
}

void Lifecycle::DestroyGameObject(GameObject& obj) {
  Ref<GameObject> keep(&obj);
  obj.destroyPending_ = true;
  Refresh(obj);  // leaves the active hierarchy: disable calls run
  if (!keep) return;
  CallOnDestroy(obj);
  if (!keep) return;
  ObjectTree::Detach(obj).reset();  // owning pointer released: the tree goes
}

void Lifecycle::DestroyComponent(Component& c) {
  GameObject* go = c.gameObject();
  if (!go) return;
  if (&c == static_cast<Component*>(go->transform())) {
    Log::Error("A transform can't be destroyed on its own; destroy its object instead");
    return;
  }
  Ref<Component> keep(&c);
  c.destroyPending_ = true;
  DisableComponent(c);
  if (!keep) return;
  if (c.awoken_ && !c.quietEnd_) c.OnDestroy();
  if (!keep) return;
  c.RunDisableActions();
  auto& list = go->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &c) {
      list.erase(it);
      break;
    }
  }
}
