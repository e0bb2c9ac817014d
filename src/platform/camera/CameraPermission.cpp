#include "platform/camera/CameraPermission.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "platform/camera/CameraDevice.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#ifdef __EMSCRIPTEN__
#include "platform/camera/BrowserCamera.h"
#endif

namespace camera::permission {

namespace {

struct Pending {
  std::function<void()> onGranted;
  std::function<void()> onRefused;
  std::int64_t askedInFrame;
};

struct State {
  Answer answer = Answer::Auto;
  bool granted = false;
  std::vector<Pending> pending;
  FrameLoop::KeptHook hook;
};

State& state() {
  static State s;
  return s;
}

// Empty while the answer is still to come (the browser's prompt is open).
std::optional<bool> Decide() {
  switch (state().answer) {
    case Answer::Grant: return true;
    case Answer::Deny: return false;
    case Answer::Auto: break;
  }
#ifdef __EMSCRIPTEN__
  if (!UsingTestDevices()) return BrowserCamera::PermissionAnswer();
#endif
  return CanOpenDefault();
}

// Answers every request made before this frame. The callbacks may ask again; those wait
// for the next frame.
void AnswerDue() {
  auto& pending = state().pending;
  if (pending.empty()) return;
  const auto later = std::stable_partition(pending.begin(), pending.end(),
                                           [](const Pending& p) { return p.askedInFrame < Time::frameCount; });
  if (later == pending.begin()) return;
  // One answer for all that are due; none yet while the browser's prompt is open.
  const std::optional<bool> decided = Decide();
  if (!decided) return;
  std::vector<Pending> due(std::make_move_iterator(pending.begin()), std::make_move_iterator(later));
  pending.erase(pending.begin(), later);
  for (Pending& p : due) {
    const bool granted = *decided;
    if (granted) state().granted = true;
    Log::Info(granted ? "Camera permission granted" : "Camera permission refused");
    const auto& callback = granted ? p.onGranted : p.onRefused;
    if (callback) callback();
  }
}

void EnsureHook() { state().hook.Ensure(FramePhase::Update, [] { AnswerDue(); }); }

}  // namespace

void SetAnswer(Answer a) { state().answer = a; }
Answer answer() { return state().answer; }

bool IsGranted() { return state().granted; }

void Request(std::function<void()> onGranted, std::function<void()> onRefused) {
  state().pending.push_back({std::move(onGranted), std::move(onRefused), Time::frameCount});
  EnsureHook();
}

void Reset() {
  State& s = state();
  s.answer = Answer::Auto;
  s.granted = false;
  s.pending.clear();
}

}  // namespace camera::permission
