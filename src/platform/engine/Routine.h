#pragma once
// Timed routines as C++20 coroutines:
//
//     Routine Blink() {
//       co_await WaitGameTime{0.5};
//       image->SetEnabled(false);
//     }
//     StartRoutine(Blink(), "blink");
//
// A routine runs at once up to its first wait. Waits on game time stand still at time scale
// 0; real-time waits go on. A routine belongs to its component's object and stops when that
// object is deactivated or destroyed.
#include "platform/engine/Coroutine.h"
#include <functional>
#include <string>

class GameObject;

struct WaitGameTime {
  double seconds;
};
struct WaitRealTime {
  double seconds;
};
struct WaitNextFrame {};
struct WaitFrameEnd {};
// The condition travels as a plain pointer that the routine's wait takes over: GCC 12
// destroys the temporaries of a `co_await` expression a second time when the routine is
// destroyed while it waits there, so `co_await WaitUntil{...}` must leave nothing in the
// temporary to release.
struct WaitUntil {
  WaitUntil(std::function<bool()> c) : condition(new std::function<bool()>(std::move(c))) {}
  std::function<bool()>* condition;  // owned until the wait takes it
};

struct Routine {
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, Condition };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;
    long long frame = 0;
    std::function<bool()> condition;

    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitGameTime w);
    std::suspend_always await_transform(WaitRealTime w);
    std::suspend_always await_transform(WaitNextFrame);
    std::suspend_always await_transform(WaitFrameEnd);
    std::suspend_always await_transform(WaitUntil w);
  };

  Routine() = default;
  explicit Routine(Handle h) : handle(h) {}
  Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = handle;
    handle = {};
    return h;
  }
  Handle handle;
};

// The runner of all routines.
namespace Routines {
// Starts `routine` for `owner` (runs it to its first wait now). Returns false when the
// owner is not active, which does not start it.
bool Start(GameObject* owner, Routine routine, std::string name = {});
void Stop(GameObject* owner, const std::string& name);
void StopAllFor(GameObject* owner);
void TickUpdate();      // after the frame's updates: time, next-frame and condition waits
void TickEndOfFrame();  // at the end of the frame
size_t RunningCount();
void StopAll();  // tests
}  // namespace Routines
