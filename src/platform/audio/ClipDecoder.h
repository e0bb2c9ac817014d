#pragma once
// Reading clip files without a sound device: WAV through SDL's loader, converted to the
// mixer format; Ogg Vorbis only as far as its length (decoding it needs SDL_mixer with an
// open device, and a backend without a device only needs to know when the clip ends).
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/ClipData.h"

namespace audio {

// Null with `error` set when the file can't be read or has an unknown extension.
std::shared_ptr<ClipData> DecodeClipFile(const std::filesystem::path& path, std::string& error);

std::shared_ptr<ClipData> DecodeWav(const std::filesystem::path& path, std::string& error);
std::shared_ptr<ClipData> ReadOggLength(const std::filesystem::path& path, std::string& error);

}  // namespace audio
