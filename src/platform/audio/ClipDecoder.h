#pragma once
// Reading clip files without a sound device: WAV through SDL's loader, converted to the
// mixer format; Ogg Vorbis only as far as its length (decoding it needs SDL_mixer with an
// open device, and a backend without a device only needs to know when the clip ends).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/ClipData.h"

namespace audio {

// Null with `error` set when the file can't be read or has an unknown extension.
std::shared_ptr<ClipData> DecodeClipFile(const std::filesystem::path& path, std::string& error);

std::shared_ptr<ClipData> DecodeWav(const std::filesystem::path& path, std::string& error);
std::shared_ptr<ClipData> ReadOggLength(const std::filesystem::path& path, std::string& error);

// The bytes of a clip file, read only when it is a plain file of a sane size; a WAV file's
// structure is checked too (see WavCheck.h), so what comes out can be handed to SDL.
bool ReadClipFile(const std::filesystem::path& path, std::vector<unsigned char>& bytes, std::string& error);
// The same decoders on bytes in memory.
std::shared_ptr<ClipData> DecodeWavBytes(const unsigned char* bytes, std::size_t size, std::string& error);
std::shared_ptr<ClipData> OggLengthOf(const std::vector<unsigned char>& bytes, std::string& error);

}  // namespace audio
