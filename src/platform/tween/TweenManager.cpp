// The one place where tweens live and advance.
//
// Tweens sit in a pool of boxed slots that is reused, so the steady-state frame allocates
// nothing; a handle names a slot and its generation, which changes whenever the slot's tween
// ends, so old handles go dead instead of reaching a newer tween in the same slot.
//
// Re-entrancy: user code (getters, setters, end callbacks) may make, kill or complete any
// tween, itself included. A tween that ends is marked dead at once, but its driver and
// callback are let go only when the outermost tween operation returns, so nothing that is
// running can be destroyed under it. Tweens made during a tick or a complete-all wait for the
// next tick and are not touched by the running operation (each slot carries the serial number
// of its creation).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenHandle.h"

namespace tween::detail {

namespace {

// Frame deltas are floats summed in double; a cycle or delay this close to its end is over.
constexpr double kTolerance = 1e-6;

enum class IdKind : unsigned char { None, Text, Number };

struct Slot {
  std::uint32_t index = 0;
  std::uint32_t generation = 1;
  std::uint64_t serial = 0;  // creation order: operations skip tweens made while they run
  bool alive = false;
  bool started = false;
  bool paused = false;
  bool realTime = false;
  bool relative = false;
  bool hasOwner = false;
  bool finishing = false;  // its end is being applied; kills and completes wait for that
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  int loops = 1;  // negative: endless
  std::uint64_t cyclesDone = 0;
  double duration = 0;
  double delayLeft = 0;
  double elapsed = 0;  // within the current cycle
  Ref<Object> owner;
  std::unique_ptr<Driver> driver;
  std::function<void()> onComplete;
  IdKind idKind = IdKind::None;
  int numberId = 0;
  std::string textId;
};

struct State {
  std::vector<std::unique_ptr<Slot>> slots;
  std::vector<std::uint32_t> freeSlots;
  std::vector<std::uint32_t> released;  // ended; driver and callback still held
  std::uint64_t nextSerial = 1;
  int depth = 0;                        // nesting of tween operations that run user code
  FrameLoop::KeptHook hook;
};

// Never destroyed: statics of other files may kill tweens during shutdown.
State& S() {
  static State* state = new State();
  return *state;
}

void Recycle() {
  State& s = S();
  ++s.depth;  // destructors of captured state may end or start tweens
  while (!s.released.empty()) {
    const std::uint32_t index = s.released.back();
    s.released.pop_back();
    Slot& slot = *s.slots[index];
    std::unique_ptr<Driver> driver = std::move(slot.driver);
    std::function<void()> callback = std::move(slot.onComplete);
    slot.onComplete = nullptr;
    slot.owner.Reset();
    slot.textId.clear();  // keeps its buffer for the next tween
    s.freeSlots.push_back(index);
  }
  --s.depth;
}

// Marks a tween operation that may call user code; the outermost one recycles at its end.
class Busy {
 public:
  Busy() { ++S().depth; }
  ~Busy() {
    if (--S().depth == 0) Recycle();
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
};

void Release(Slot& slot) {
  slot.alive = false;
  ++slot.generation;
  S().released.push_back(slot.index);
  if (S().depth == 0) Recycle();
}

bool Same(const Slot& slot, std::uint32_t generation) { return slot.alive && slot.generation == generation; }

bool OwnerGone(const Slot& slot) { return slot.hasOwner && !slot.owner; }

Slot* Find(std::uint32_t index, std::uint32_t generation) {
  State& s = S();
  if (index >= s.slots.size()) return nullptr;
  Slot& slot = *s.slots[index];
  return Same(slot, generation) ? &slot : nullptr;
}

// Reads the start value. False when the getter ended the tween.
bool Begin(Slot& slot) {
  slot.started = true;
  const std::uint32_t generation = slot.generation;
  slot.driver->Capture(slot.relative);
  return Same(slot, generation);
}

void ApplyAt(Slot& slot, float progress) {
  const bool backward = slot.loopType == LoopType::Yoyo && slot.cyclesDone % 2 == 1;
  slot.driver->Apply(Evaluate(slot.ease, backward ? 1 - progress : progress));
}

// Puts the value at the end of the last cycle, ends the tween, then runs its callback.
void Finish(Slot& slot) {
  if (slot.finishing) return;
  slot.finishing = true;
  const bool endsAtStart = slot.loopType == LoopType::Yoyo && slot.loops % 2 == 0;
  const std::uint32_t generation = slot.generation;
  slot.driver->Apply(endsAtStart ? 0.f : 1.f);
  if (!Same(slot, generation)) return;
  std::function<void()> callback = std::move(slot.onComplete);
  slot.onComplete = nullptr;
  Release(slot);
  if (callback) callback();
}

void Advance(Slot& slot) {
  if (slot.duration <= 0) {
    if (slot.loops < 0) {
      ApplyAt(slot, 1);  // an endless tween of no length rests at its end
    } else {
      Finish(slot);
    }
    return;
  }
  const double cycles = std::floor((slot.elapsed + kTolerance) / slot.duration);
  if (cycles >= 1) {
    if (slot.loops >= 0 && static_cast<double>(slot.cyclesDone) + cycles >= slot.loops) {
      Finish(slot);
      return;
    }
    slot.cyclesDone += static_cast<std::uint64_t>(cycles);
    slot.elapsed = std::max(0.0, slot.elapsed - cycles * slot.duration);
  }
  ApplyAt(slot, static_cast<float>(slot.elapsed / slot.duration));
}

void Step(Slot& slot) {
  if (OwnerGone(slot)) {
    Release(slot);
    return;
  }
  if (slot.paused) return;
  double delta = slot.realTime ? Time::unscaledDeltaTime : Time::deltaTime;
  if (!slot.started) {
    slot.delayLeft -= delta;
    if (slot.delayLeft > kTolerance) return;
    delta = std::max(0.0, -slot.delayLeft);  // the part of the frame after the delay
    if (!Begin(slot)) return;
  }
  slot.elapsed += delta;
  Advance(slot);
}

void CompleteSlot(Slot& slot) {
  if (OwnerGone(slot)) {
    Release(slot);
    return;
  }
  if (slot.loops < 0) return;
  if (!slot.started && !Begin(slot)) return;
  Finish(slot);
}

void KillSlot(Slot& slot, bool complete) {
  if (slot.finishing) return;  // a setter reacting to the tween's own last write
  const std::uint32_t generation = slot.generation;
  if (complete) CompleteSlot(slot);
  if (Same(slot, generation)) Release(slot);
}

// Runs `action` on every live tween made before the call that `match` accepts.
template <class Match, class Action>
void ForEachMatching(Match match, Action action) {
  State& s = S();
  Busy busy;
  const std::uint64_t limit = s.nextSerial;
  for (std::size_t i = 0; i < s.slots.size(); ++i) {
    Slot& slot = *s.slots[i];
    if (slot.alive && slot.serial < limit && match(slot)) action(slot);
  }
}

void Tick() {
  ForEachMatching([](const Slot&) { return true; }, Step);
}

// One hook on the Tweens phase; when FrameLoop drops it (tests and the end of a run clear
// every hook) the next tween made installs a new one.
void EnsureHook() { S().hook.Ensure(FramePhase::Tweens, [] { Tick(); }); }

bool HasId(const Slot& slot, std::string_view id) { return slot.idKind == IdKind::Text && slot.textId == id; }
bool HasId(const Slot& slot, int id) { return slot.idKind == IdKind::Number && slot.numberId == id; }

// The target itself, or a component of the game object `target`.
bool OfTarget(const Slot& slot, const Object* target) {
  const Object* owner = slot.owner.Get();
  if (!owner) return false;
  if (owner == target) return true;
  const auto* component = dynamic_cast<const Component*>(owner);
  return component && static_cast<const Object*>(component->gameObject()) == target;
}

}  // namespace

TweenHandle MakeHandle(std::uint32_t index, std::uint32_t generation) {
  TweenHandle h;
  h.index_ = index;
  h.generation_ = generation;
  return h;
}

TweenHandle Start(Object* owner, std::unique_ptr<Driver> driver, float duration) {
  if (!driver || !(duration >= 0)) {
    Log::Warning("tween: refused a tween without a value to drive or with a negative duration");
    return {};
  }
  State& s = S();
  EnsureHook();
  std::uint32_t index;
  if (!s.freeSlots.empty()) {
    index = s.freeSlots.back();
    s.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(s.slots.size());
    s.slots.push_back(std::make_unique<Slot>());
    s.slots.back()->index = index;
  }
  Slot& slot = *s.slots[index];
  slot.serial = s.nextSerial++;
  slot.alive = true;
  slot.started = slot.paused = slot.realTime = slot.relative = slot.finishing = false;
  slot.hasOwner = owner != nullptr;
  slot.owner = owner;
  slot.ease = DefaultEase();
  slot.loopType = LoopType::Restart;
  slot.loops = 1;
  slot.cyclesDone = 0;
  slot.duration = duration;
  slot.delayLeft = slot.elapsed = 0;
  slot.driver = std::move(driver);
  slot.idKind = IdKind::None;
  return MakeHandle(index, slot.generation);
}

}  // namespace tween::detail

namespace tween {

using detail::Find;

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (auto* slot = Find(index_, generation_)) slot->ease = ease == Ease::Unset ? DefaultEase() : ease;
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
  if (auto* slot = Find(index_, generation_)) {
    slot->loops = loops == 0 ? 1 : loops;
    slot->loopType = type;
  }
  return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
  if (auto* slot = Find(index_, generation_); slot && !slot->started) slot->relative = relative;
  return *this;
}

TweenHandle TweenHandle::SetId(std::string id) const {
  if (auto* slot = Find(index_, generation_)) {
    slot->idKind = detail::IdKind::Text;
    slot->textId = std::move(id);
  }
  return *this;
}

TweenHandle TweenHandle::SetId(int id) const {
  if (auto* slot = Find(index_, generation_)) {
    slot->idKind = detail::IdKind::Number;
    slot->numberId = id;
  }
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  detail::Busy busy;  // the callback it replaces may end tweens as it is destroyed
  if (auto* slot = Find(index_, generation_)) slot->onComplete = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::SetUpdate(bool realTime) const {
  if (auto* slot = Find(index_, generation_)) slot->realTime = realTime;
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  if (auto* slot = Find(index_, generation_); slot && !slot->started) slot->delayLeft = std::max(0.f, seconds);
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  detail::Busy busy;
  if (auto* slot = Find(index_, generation_)) detail::KillSlot(*slot, complete);
}

void TweenHandle::Complete() const {
  detail::Busy busy;
  if (auto* slot = Find(index_, generation_)) detail::CompleteSlot(*slot);
}

void TweenHandle::Pause() const {
  if (auto* slot = Find(index_, generation_)) slot->paused = true;
}

void TweenHandle::Play() const {
  if (auto* slot = Find(index_, generation_)) slot->paused = false;
}

bool TweenHandle::IsActive() const {
  const auto* slot = Find(index_, generation_);
  return slot && !detail::OwnerGone(*slot);
}

bool TweenHandle::IsPlaying() const {
  const auto* slot = Find(index_, generation_);
  return slot && !detail::OwnerGone(*slot) && !slot->paused;
}

namespace {
auto Everything() {
  return [](const detail::Slot&) { return true; };
}
auto Silently() {
  return [](detail::Slot& slot) { detail::KillSlot(slot, false); };
}
auto Completing(bool complete) {
  return [complete](detail::Slot& slot) { detail::KillSlot(slot, complete); };
}
}  // namespace

void KillAll() { detail::ForEachMatching(Everything(), Silently()); }

void CompleteAll() { detail::ForEachMatching(Everything(), detail::CompleteSlot); }

void Kill(std::string_view id, bool complete) {
  detail::ForEachMatching([id](const detail::Slot& s) { return detail::HasId(s, id); }, Completing(complete));
}

void Kill(int id, bool complete) {
  detail::ForEachMatching([id](const detail::Slot& s) { return detail::HasId(s, id); }, Completing(complete));
}

void Complete(std::string_view id) {
  detail::ForEachMatching([id](const detail::Slot& s) { return detail::HasId(s, id); }, detail::CompleteSlot);
}

void Complete(int id) {
  detail::ForEachMatching([id](const detail::Slot& s) { return detail::HasId(s, id); }, detail::CompleteSlot);
}

void Kill(Object* target, bool complete) {
  if (!target) return;
  detail::ForEachMatching([target](const detail::Slot& s) { return detail::OfTarget(s, target); },
                          Completing(complete));
}

int PlayingCount() {
  int count = 0;
  for (const auto& slot : detail::S().slots) {
    if (slot->alive && !slot->paused && !detail::OwnerGone(*slot)) ++count;
  }
  return count;
}

}  // namespace tween
