// The clip decoder: WAV checked and decoded from any bytes, an Ogg file's length read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/audio/ClipDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool started = SDL_Init(0) == 0;
  (void)started;
  std::string error;
  audio::DecodeWavBytes(data, size, error);
  const std::vector<unsigned char> bytes(data, data + size);
  audio::OggLengthOf(bytes, error);
  return 0;
}
