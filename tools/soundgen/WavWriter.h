#pragma once
// Writes a clip as a canonical 16-bit PCM RIFF/WAVE file.
#include <filesystem>

#include "Dsp.h"

namespace soundgen {

// Returns false when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const Clip& clip);

}  // namespace soundgen
