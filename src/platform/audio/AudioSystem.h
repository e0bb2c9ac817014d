#pragma once
// Choosing the audio backend, and the one the game's sounds play through. The backends sit
// in a driver table, as SDL keeps one per subsystem: "sdl" (SDL_mixer on a sound device)
// and "null" (no device). Asking for "sdl" where no device opens gives the null backend and
// one log line, so the game always starts.
#include <memory>
#include <span>
#include <string_view>

#include "platform/audio/Backend.h"

namespace audio {

struct BackendDriver {
  std::string_view name;
  std::string_view description;
  std::unique_ptr<Backend> (*create)();
};
std::span<const BackendDriver> BackendDrivers();

// An initialised backend for `request` ("sdl" or "null"); never null.
std::unique_ptr<Backend> CreateBackend(std::string_view request);

// The backend that clips load through and voices play on. Until one is installed it is a
// null backend. The main loop calls its Update once a frame with the unscaled frame time.
Backend& CurrentBackend();
// Shuts the previous backend down and forgets the loaded clips (they were loaded for it).
// Voices of the previous backend must be gone by then.
void InstallBackend(std::unique_ptr<Backend> backend);

}  // namespace audio
