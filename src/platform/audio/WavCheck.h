#pragma once
// Checking a WAV file's structure before SDL reads it. SDL's loader believes the chunk lengths
// it finds and allocates what they claim, so a 70-byte file that claims 4 GB of samples has it
// allocate 4 GB. Here every chunk up to the samples must fit in the file, and the format must
// be one whose decoding cannot grow much: PCM, float, A-law or µ-law.
#include <cstddef>
#include <string>

namespace audio {

// The largest clip file the game reads (about 25 minutes of CD-quality stereo).
inline constexpr std::size_t kLargestClipBytes = 256u << 20;

// False with `error` saying what is wrong and where ("chunk \"data\" at byte 36 claims ...").
bool CheckWav(const unsigned char* bytes, std::size_t size, std::string& error);

}  // namespace audio
