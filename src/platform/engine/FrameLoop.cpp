#include "platform/engine/FrameLoop.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

struct Hook {
  FrameLoop::HookId id;
  int order;
  std::function<void()> fn;
  bool removed = false;
};

struct PhaseHooks {
  std::vector<std::unique_ptr<Hook>> hooks;  // boxed: a hook may add hooks while it runs
  int running = 0;
  bool dirty = false;
};

std::array<PhaseHooks, static_cast<size_t>(FramePhase::Count)> g_phases;
FrameLoop::HookId g_nextId = 1;

void Compact(PhaseHooks& p) {
  if (p.running > 0 || !p.dirty) return;
  std::erase_if(p.hooks, [](const auto& h) { return h->removed; });
  p.dirty = false;
}

}  // namespace

namespace FrameLoop {

HookId AddHook(FramePhase phase, std::function<void()> hook, int order) {
  auto& p = g_phases[static_cast<size_t>(phase)];
  const HookId id = g_nextId++;
  // Keep the list sorted by order; equal orders keep insertion order.
  auto at = std::upper_bound(p.hooks.begin(), p.hooks.end(), order,
                             [](int o, const auto& h) { return o < h->order; });
  if (p.running > 0) {
    // Inserting would shift entries under the running loop; append and mark for re-sort.
    p.hooks.push_back(std::make_unique<Hook>(Hook{id, order, std::move(hook)}));
    p.dirty = true;
  } else {
    p.hooks.insert(at, std::make_unique<Hook>(Hook{id, order, std::move(hook)}));
  }
  return id;
}

void RemoveHook(HookId id) {
  for (auto& p : g_phases) {
    for (auto& h : p.hooks) {
      if (h->id == id && !h->removed) {
        h->removed = true;
        p.dirty = true;
        Compact(p);
        return;
      }
    }
  }
}

bool HasHook(HookId id) {
  for (const auto& p : g_phases) {
    for (const auto& h : p.hooks) {
      if (h->id == id) return !h->removed;
    }
  }
  return false;
}

void RunPhase(FramePhase phase) {
  auto& p = g_phases[static_cast<size_t>(phase)];
  if (p.dirty) {
    Compact(p);
    std::stable_sort(p.hooks.begin(), p.hooks.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
  }
  const size_t count = p.hooks.size();  // hooks added now wait for the next frame
  ++p.running;
  for (size_t i = 0; i < count; ++i) {
    Hook* h = p.hooks[i].get();  // stays put even if the list grows during the call
    if (!h->removed) h->fn();
  }
  --p.running;
  Compact(p);
}

void ClearHooks() {
  for (auto& p : g_phases) {
    p.hooks.clear();
    p.dirty = false;
  }
}

}  // namespace FrameLoop
