/*
 * Runs coroutine routines for game objects from one shared list. Start appends an entry and
 * resumes it at once; each wait then records its kind, the current frame and, for timed waits, a
 * deadline in the promise, and later ticks check these to decide which entries to resume. Stopping
 * only flags an entry; Sweep frees flagged coroutines once no tick or start is in progress, so a
 * routine may start or stop others, or itself, while it runs.
 */
#include "platform/engine/Routine.h"

#include <exception>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

// The exception ends here, so Tick goes on with the other entries; with no wait left, Resume
// reports the routine as finished.
void Routine::promise_type::unhandled_exception() {
  Log::Error("A routine threw; it is stopped");
  wait = WaitKind::None;
}

std::suspend_always Routine::promise_type::await_transform(WaitGameTime w) {
  wait = WaitKind::GameTime;
  until = Time::time + w.seconds;
  frame = Time::frameCount;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitRealTime w) {
  wait = WaitKind::RealTime;
  until = Time::unscaledTime + w.seconds;
  frame = Time::frameCount;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitNextFrame) {
  wait = WaitKind::NextFrame;
  frame = Time::frameCount;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitFrameEnd) {
  wait = WaitKind::EndOfFrame;
  frame = Time::frameCount;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = WaitKind::Condition;
  // The predicate moves into the promise, which lives as long as the coroutine, and the heap copy
  // is freed once.
  condition = std::move(*w.condition);
  delete w.condition;
  w.condition = nullptr;
  frame = Time::frameCount;
  return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle) handle.destroy();
    handle = o.handle;
    o.handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle) handle.destroy();
}

namespace {

struct Entry {
  GameObject* ownerKey;  // for matching only; liveness is checked through `owner`
  Ref<GameObject> owner;
  std::string name;
  Routine::Handle handle;
  bool stopped = false;
  bool resuming = false;
};

std::vector<Entry> g_entries;
// Depth of nested runs, since a running routine may call Start. While it is above zero nothing is
// erased, which keeps indices valid and the running coroutine's frame alive.
int g_ticking = 0;

using Kind = Routine::WaitKind;

bool IsDue(const Routine::promise_type& p, bool endOfFrame) {
  if (endOfFrame) return p.wait == Kind::EndOfFrame;
  // A zero-second wait begun in frame 10 is first due in frame 11.
  if (Time::frameCount <= p.frame) return false;  // every wait lasts at least until the next frame
  switch (p.wait) {
    // The small tolerance keeps rounding in the summed time from costing an extra frame.
    case Kind::GameTime: return Time::time + 1e-9 >= p.until;
    case Kind::RealTime: return Time::unscaledTime + 1e-9 >= p.until;
    case Kind::NextFrame: return true;
    case Kind::Condition: return !p.condition || p.condition();
    case Kind::EndOfFrame:
    case Kind::None: return false;
  }
  return false;
}

// Resumes the entry at `index`; true when the routine is finished.
bool Resume(size_t index) {
  Routine::Handle h = g_entries[index].handle;
  g_entries[index].resuming = true;
  // Cleared first, so that None after the resume means the routine reached no new wait.
  h.promise().wait = Kind::None;
  h.resume();
  // The list may have grown while the routine ran; index stays valid (we only append).
  g_entries[index].resuming = false;
  return h.done() || h.promise().wait == Kind::None;
}

void Sweep() {
  if (g_ticking > 0) return;
  std::erase_if(g_entries, [](Entry& e) {
    if (!e.stopped) return false;
    if (e.handle) e.handle.destroy();
    return true;
  });
}

void MarkStopped(Entry& e) { e.stopped = true; }

void Tick(bool endOfFrame) {
  ++g_ticking;
  // Routines started during this pass have already run to their first wait, so they are left for a
  // later tick.
  const size_t count = g_entries.size();
  for (size_t i = 0; i < count; ++i) {
    if (g_entries[i].stopped) continue;
    if (!g_entries[i].owner || !g_entries[i].owner->activeInHierarchy()) {
      MarkStopped(g_entries[i]);
      continue;
    }
    if (!IsDue(g_entries[i].handle.promise(), endOfFrame)) continue;
    if (Resume(i)) MarkStopped(g_entries[i]);
  }
  --g_ticking;
  Sweep();
}

}  // namespace

namespace Routines {

bool Start(GameObject* owner, Routine routine, std::string name) {
  if (!routine.handle) return false;
  if (!owner || !owner->activeInHierarchy()) {
    Log::Warning("A routine can't start on an inactive object" + (owner ? " \"" + owner->name + "\"" : std::string()));
    return false;
  }
  // Release hands the coroutine to the list; otherwise the parameter's destructor would destroy it
  // on return.
  g_entries.push_back(Entry{owner, Ref<GameObject>(owner), std::move(name), routine.Release()});
  const size_t index = g_entries.size() - 1;
  ++g_ticking;
  const bool finished = Resume(index);
  --g_ticking;
  if (finished) MarkStopped(g_entries[index]);
  Sweep();
  return true;
}

void Stop(GameObject* owner, const std::string& name) {
  for (auto& e : g_entries) {
    if (e.ownerKey == owner && e.name == name) MarkStopped(e);
  }
  Sweep();
}

void StopAllFor(GameObject* owner) {
  for (auto& e : g_entries) {
    if (e.ownerKey == owner) MarkStopped(e);
  }
  Sweep();
}

void TickUpdate() { Tick(false); }
void TickEndOfFrame() { Tick(true); }

size_t RunningCount() {
  size_t n = 0;
  for (auto& e : g_entries) n += e.stopped ? 0 : 1;
  return n;
}

void StopAll() {
  for (auto& e : g_entries) MarkStopped(e);
  Sweep();
}

}  // namespace Routines
