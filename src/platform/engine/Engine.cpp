/*
 * Runs a frame as one fixed sequence of clock, scene, hook, component and routine steps, and
 * resets that state for a fresh run.
 */
#include "platform/engine/Engine.h"

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace Engine {

void Frame(float unscaledDeltaSeconds) {
  Time::Advance(unscaledDeltaSeconds);
  SceneManager::BeginFrame();
  FrameLoop::RunPhase(FramePhase::Input);
  FrameLoop::RunPhase(FramePhase::FixedUpdate);
  // Starts come before updates because RunUpdates skips a component that has not started.
  Lifecycle::RunStarts();
  Lifecycle::RunUpdates();
  FrameLoop::RunPhase(FramePhase::Update);
  Routines::TickUpdate();
  FrameLoop::RunPhase(FramePhase::Tweens);
  Lifecycle::RunLateUpdates();
  FrameLoop::RunPhase(FramePhase::LateUpdate);
  FrameLoop::RunPhase(FramePhase::Render);
  Routines::TickEndOfFrame();
  FrameLoop::RunPhase(FramePhase::EndOfFrame);
  // A zero-delay destroy queued during Update is already due here, after drawing.
  Lifecycle::ProcessDestroyQueue();
  SceneManager::EndFrame();
}

void Reset() {
  SceneManager::Reset();
  Routines::StopAll();
  Time::Reset();
}

}  // namespace Engine
