/*
 * Chooses the audio backend for a run and advances it every frame. Setup turns the headless flag
 * and SDL_AUDIODRIVER into a driver name, and the backend made from it goes to
 * AudioSource::ReplaceBackend, which rebuilds the live voices on it. Finish and reset install the
 * null backend the same way.
 */
#include "platform/audio/AudioBackendChoice.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullBackend.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/run/Options.h"
#include "platform/run/RunHooks.h"

namespace audio {

namespace {

FrameLoop::KeptHook& FrameUpdate() {
  static FrameLoop::KeptHook hook;
  return hook;
}

// First in the frame, before input: the voices move on by the time since the last frame.
constexpr int kHookOrder = -1000;

}  // namespace

void SetBackend(std::unique_ptr<Backend> backend) {
  if (!backend) {
    backend = std::make_unique<NullBackend>();
    backend->Init();
  }
  AudioSource::ReplaceBackend(std::move(backend));
  EnsureFrameUpdate();
}

void SetBackend(std::string_view driver) { SetBackend(CreateBackend(driver)); }

// The match is exact: headless with "disk" gives "sdl", while headless with "Disk" or no variable
// gives "null". In a window the variable is not looked at.
std::string_view DriverForRun(bool headless, const char* sdlAudioDriver) {
  if (!headless) return "sdl";
  if (sdlAudioDriver && std::strcmp(sdlAudioDriver, "disk") == 0) return "sdl";
  return "null";
}

void EnsureFrameUpdate() {
  // The backend is looked up on each call, so the hook stays valid after a swap.
  FrameUpdate().Ensure(FramePhase::Input, [] { CurrentBackend().Update(Time::unscaledDeltaTime); }, kHookOrder);
}

}  // namespace audio

namespace {

void ChooseForRun(const Options& options) {
  const std::string_view driver = audio::DriverForRun(options.headless, std::getenv("SDL_AUDIODRIVER"));
  audio::SetBackend(driver);
  Log::Debug("Audio: playing through the \"" + std::string(audio::CurrentBackend().Name()) + "\" backend");
}

// A finished run leaves the process on the silent backend it started with.
void BackToSilence(const Options&) { audio::SetBackend(std::unique_ptr<audio::Backend>()); }

[[maybe_unused]] const bool kAudioRunHook = RunHooks::Add(
    {.setup = ChooseForRun, .finish = BackToSilence, .reset = [] { BackToSilence(Options{}); }});

}  // namespace
