/*
 * Fills one process-wide table of mixer function pointers and hands it out. On the desktop the
 * first LoadMixerLibrary call opens the shared library and looks up each function by name; in the
 * browser build the same table is filled from linked functions. The outcome is kept beside the
 * table, so later calls only read it, while Mixer() returns the table without checking that
 * outcome.
 */
#include "platform/audio/MixerLibrary.h"

#include <SDL.h>

namespace audio {

namespace {

// `tried` tells a load that failed from one not yet attempted, which `ok` alone could not.
struct Loaded {
  MixerLibrary functions{};
  bool tried = false;
  bool ok = false;
  std::string error;
};

Loaded& State() {
  static Loaded loaded;
  return loaded;
}

#ifndef __EMSCRIPTEN__
// The library's ABI name on Linux (the name its Debian package installs).
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool Find(void* library, const char* name, Function& function, std::string& error) {
  function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  // Only the first missing name is kept: later failures find `error` already filled.
  if (!function && error.empty()) error = std::string(kLibraryName) + " has no " + name;
  return function != nullptr;
}

bool FindAll(void* library, MixerLibrary& m, std::string& error) {
  bool all = Find(library, "Mix_Init", m.Init, error);
  // Find stands left of && so that it runs even after an earlier lookup failed.
  all = Find(library, "Mix_Quit", m.Quit, error) && all;
  all = Find(library, "Mix_OpenAudioDevice", m.OpenAudioDevice, error) && all;
  all = Find(library, "Mix_CloseAudio", m.CloseAudio, error) && all;
  all = Find(library, "Mix_AllocateChannels", m.AllocateChannels, error) && all;
  all = Find(library, "Mix_LoadWAV_RW", m.LoadWAV_RW, error) && all;
  all = Find(library, "Mix_QuickLoad_RAW", m.QuickLoad_RAW, error) && all;
  all = Find(library, "Mix_FreeChunk", m.FreeChunk, error) && all;
  all = Find(library, "Mix_PlayChannel", m.PlayChannel, error) && all;
  all = Find(library, "Mix_Pause", m.Pause, error) && all;
  all = Find(library, "Mix_Resume", m.Resume, error) && all;
  all = Find(library, "Mix_Playing", m.Playing, error) && all;
  all = Find(library, "Mix_Volume", m.Volume, error) && all;
  return all;
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// A page loads no libraries: the browser build links the mixer, and its functions are these.
const MixerLibrary* LoadMixerLibrary(std::string&) {
  Loaded& state = State();
  // Filled by position, so the order must match MixerLibrary's fields; swapping Pause and Resume,
  // which share a type, would still compile.
  state.functions = {Mix_Init, Mix_Quit, Mix_OpenAudioDevice, Mix_CloseAudio, Mix_AllocateChannels,
                     Mix_LoadWAV_RW, Mix_QuickLoad_RAW, Mix_FreeChunk, Mix_PlayChannel, Mix_Pause,
                     Mix_Resume, Mix_Playing, Mix_Volume};
  state.tried = state.ok = true;
  return &state.functions;
}
#else
const MixerLibrary* LoadMixerLibrary(std::string& error) {
  Loaded& state = State();
  if (!state.tried) {
    // Set before the attempt, so a failure is remembered and not retried.
    state.tried = true;
    void* library = SDL_LoadObject(kLibraryName);
    if (!library) {
      state.error = std::string("cannot load ") + kLibraryName + ": " + SDL_GetError();
    } else if (!FindAll(library, state.functions, state.error)) {
      SDL_UnloadObject(library);
    } else {
      state.ok = true;
    }
  }
  if (!state.ok) error = state.error;
  return state.ok ? &state.functions : nullptr;
}
#endif

const MixerLibrary& Mixer() { return State().functions; }

}  // namespace audio
