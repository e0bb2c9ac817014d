#pragma once
// SDL2_mixer, loaded when the first SDL mixer backend opens instead of with the program. With
// the codec libraries it brings along (MIDI synthesis, tracker modules, MP3, FLAC, Opus and
// what those need) it costs every start some milliseconds of mapping and linking, and a
// headless run never plays through it. The game plays WAV (and Ogg) clips through these few
// functions. Main thread only; the library stays loaded once loaded.
#include <SDL_mixer.h>

#include <string>

namespace audio {

struct MixerLibrary {
  decltype(&Mix_Init) Init;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_OpenAudioDevice) OpenAudioDevice;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_Pause) Pause;
  decltype(&Mix_Resume) Resume;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_Volume) Volume;
};

// The library's functions, loaded on the first call; null with `error` saying what is missing
// when it cannot be loaded (then every later call says the same).
const MixerLibrary* LoadMixerLibrary(std::string& error);
// The loaded library; only after LoadMixerLibrary succeeded.
const MixerLibrary& Mixer();

}  // namespace audio
