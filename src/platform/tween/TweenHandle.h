#pragma once
// A handle to one running tween, and the controls that reach tweens by id or target.
//
// A handle is a small value (slot and generation); copy it freely and keep it after the
// tween ended: every operation on an ended tween does nothing and the queries answer false.
// The setters return the handle, so they chain:
//
//     tween::MoveLocalY(t, 10, 0.5f).SetRelative(true).SetEase(tween::Ease::InOutSine)
//         .SetLoops(-1, tween::LoopType::Yoyo);
//
// Settings made in the same frame as the tween take effect from its start: the start value
// is read at the tween's first tick after its delay (see Tween.h), so SetRelative and
// SetDelay apply then and are ignored once it has started; the ease, loops, id, callback,
// clock and pause state may change at any time.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/tween/Ease.h"

class Object;

namespace tween {

// Restart: every cycle runs from start to end. Yoyo: cycles alternate start->end, end->start.
enum class LoopType { Restart, Yoyo };

class TweenHandle;
namespace detail {
TweenHandle MakeHandle(std::uint32_t index, std::uint32_t generation);
}

class TweenHandle {
 public:
  TweenHandle() = default;

  // Ease::Unset means the default ease of the moment.
  TweenHandle SetEase(Ease ease) const;
  // `loops` cycles in all (0 counts as 1); -1 loops without end and never completes.
  TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // The end value is an offset from the start value.
  TweenHandle SetRelative(bool relative = true) const;
  // One id per tween (a later SetId replaces it); text ids and number ids never match each other.
  TweenHandle SetId(std::string id) const;
  TweenHandle SetId(int id) const;
  // Runs once when the tween reaches its end (also through Complete). Not run when it is
  // killed without completing or when its target is destroyed.
  TweenHandle OnComplete(std::function<void()> callback) const;
  // true: runs on real (unscaled) time, also at time scale 0. Default: game time.
  TweenHandle SetUpdate(bool realTime) const;
  // Seconds (on the tween's own clock) before it starts and reads its start value.
  TweenHandle SetDelay(float seconds) const;

  // Ends the tween where it stands; with `complete` it first jumps to the end and runs
  // OnComplete (an endless tween is only ended).
  void Kill(bool complete = false) const;
  // Jumps to the end of the last cycle and runs OnComplete. Endless tweens have no end:
  // Complete leaves them running.
  void Complete() const;
  void Pause() const;
  void Play() const;

  // The tween exists: not yet ended, killed or orphaned by its target's destruction.
  bool IsActive() const;
  // Active and not paused (a tween waiting out its delay counts as playing).
  bool IsPlaying() const;

  bool operator==(const TweenHandle&) const = default;

 private:
  friend TweenHandle detail::MakeHandle(std::uint32_t, std::uint32_t);
  std::uint32_t index_ = UINT32_MAX;
  std::uint32_t generation_ = 0;
};

// ---- Every tween at once, by id, by target ----------------------------------------------

// Ends every tween without completing it.
void KillAll();
// Jumps every finite tween to its end and runs each end callback once; endless tweens go on.
// Tweens made by those callbacks are not completed.
void CompleteAll();
// The same for the tweens with that id.
void Kill(std::string_view id, bool complete = false);
void Kill(int id, bool complete = false);
void Complete(std::string_view id);
void Complete(int id);
// Ends every tween whose target (the transform, or the owner given to To) is `target` or,
// when `target` is a game object, one of its components. A null target reaches nothing.
void Kill(Object* target, bool complete = false);
// Active, unpaused tweens.
int PlayingCount();

}  // namespace tween
