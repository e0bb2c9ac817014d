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

// Enabled components in the order they were enabled. A removed entry leaves a hole that is
// squeezed out when no pass is running, so passes never allocate or skip.
struct UpdateList {
  std::vector<Component*> slots;
  int running = 0;
  size_t holes = 0;
};
UpdateList g_updates;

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
  static int& slot(Component& c) { return c.updateSlot_; }
  static void RunDisableActions(Component& c) { c.RunDisableActions(); }
};

void Lifecycle::Refresh(GameObject& obj) {
  const bool shouldBeActive = obj.activeSelf() && ParentAllowsActive(obj) && !obj.IsDestroyPending();
  if (shouldBeActive == obj.activeInHierarchy_) {
    // Children may still differ (e.g. a subtree moved between parents).
    for (size_t i = 0; i < obj.children_.size(); ++i) {
      GameObject& child = *obj.children_[i];
      const bool childShould = child.activeSelf() && shouldBeActive;
      if (childShould != child.activeInHierarchy_) Refresh(child);
    }
    return;
  }
  obj.activeInHierarchy_ = shouldBeActive;
  if (shouldBeActive) {
    for (size_t i = 0; i < obj.components_.size() && obj.activeInHierarchy_; ++i) {
      Component& c = *obj.components_[i];
      if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
      }
      if (obj.activeInHierarchy_) EnableComponent(c);
    }
  } else {
    Routines::StopAllFor(&obj);
    for (size_t i = 0; i < obj.components_.size(); ++i) DisableComponent(*obj.components_[i]);
  }
  for (size_t i = 0; i < obj.children_.size(); ++i) Refresh(*obj.children_[i]);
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
  c.awoken_ = true;
  c.Awake();
  if (go->activeInHierarchy()) EnableComponent(c);
}

void Lifecycle::EnableComponent(Component& c) {
  if (c.enabledInHierarchy_ || !c.enabled_) return;
  c.enabledInHierarchy_ = true;
  c.updateSlot_ = static_cast<int>(g_updates.slots.size());
  g_updates.slots.push_back(&c);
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
  if (c.updateSlot_ < 0) return;
  g_updates.slots[static_cast<size_t>(c.updateSlot_)] = nullptr;
  c.updateSlot_ = -1;
  ++g_updates.holes;
}

static void SqueezeUpdateList() {
  if (g_updates.running > 0 || g_updates.holes == 0) return;
  auto& s = g_updates.slots;
  size_t out = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (!s[i]) continue;
    s[out] = s[i];
    ComponentAccess::slot(*s[out]) = static_cast<int>(out);
    ++out;
  }
  s.resize(out);
  g_updates.holes = 0;
}

template <class Fn>
static void ForEachEnabled(Fn&& fn) {
  ++g_updates.running;
  const size_t count = g_updates.slots.size();  // components enabled during the pass wait a frame
  for (size_t i = 0; i < count; ++i) {
    Component* c = g_updates.slots[i];
    if (c) fn(*c);
  }
  --g_updates.running;
  SqueezeUpdateList();
}

void Lifecycle::RunStarts() {
  ForEachEnabled([](Component& c) {
    if (ComponentAccess::started(c)) return;
    ComponentAccess::started(c) = true;
    c.Start();
  });
}

void Lifecycle::RunUpdates() {
  ForEachEnabled([](Component& c) {
    if (ComponentAccess::started(c)) c.Update();
  });
}

void Lifecycle::RunLateUpdates() {
  ForEachEnabled([](Component& c) {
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
    if (ComponentAccess::awoken(c)) c.OnDestroy();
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
  if (c.awoken_) c.OnDestroy();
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
