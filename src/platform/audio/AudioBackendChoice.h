#pragma once
// Which audio backend a run plays through, and the once-a-frame step that moves its voices
// on. A run in a window plays on the sound device ("sdl"); a headless run is silent ("null")
// unless SDL_AUDIODRIVER=disk asks for a recording of the mix. Until a run chooses, the
// process plays on the silent null backend, so tests never need a device.
#include <memory>
#include <string_view>

#include "platform/audio/Backend.h"

namespace audio {

// Installs `backend` as the one clips load through and sources play on. Sources that
// exist move over (what sounds stops); clips are loaded again. Null installs a null backend.
void SetBackend(std::unique_ptr<Backend> backend);
// The same with a driver by name ("sdl" or "null"); "sdl" without a device gives "null".
void SetBackend(std::string_view driver);

// The driver a run uses: "sdl" in a window; headless, "sdl" only when `sdlAudioDriver`
// (the SDL_AUDIODRIVER variable, may be null) is "disk", else "null".
std::string_view DriverForRun(bool headless, const char* sdlAudioDriver);

// Puts the frame hook that advances the current backend by the real frame time in place,
// once; again after FrameLoop::ClearHooks dropped it. Sources call it when they start.
void EnsureFrameUpdate();

}  // namespace audio
