/*
 * Writes the header and then the samples front to back in a single pass, so both size fields are
 * worked out from the sample count up front.
 */
#include "WavWriter.h"

#include <fstream>
#include <string_view>

namespace soundgen {
namespace {

// RIFF fields are little-endian whatever the host is.
void PutLe(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The tag needs at least four characters, because four bytes are written whatever its length.
void PutTag(std::ofstream& out, std::string_view tag) { out.write(tag.data(), 4); }

std::int16_t ToPcm16(float sample) {
  // Clamping first keeps loud samples from wrapping in the 16-bit cast; -1 gives -32767, and 0.5
  // gives 16383.5, rounded to 16384.
  const float scaled = std::clamp(sample, -1.f, 1.f) * 32767.f;
  return static_cast<std::int16_t>(std::lround(scaled));
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const Clip& clip) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const std::uint32_t channels = static_cast<std::uint32_t>(clip.channels);
  const std::uint32_t blockAlign = channels * 2;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.samples.size()) * 2;
  PutTag(out, "RIFF");
  // Counts what follows this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data chunk's
  // header, then the samples.
  PutLe(out, 36 + dataBytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLe(out, 16, 4);  // fmt chunk size
  PutLe(out, 1, 2);   // PCM
  PutLe(out, channels, 2);
  PutLe(out, kSampleRate, 4);
  PutLe(out, kSampleRate * blockAlign, 4);
  PutLe(out, blockAlign, 2);
  PutLe(out, 16, 2);  // bits per sample
  PutTag(out, "data");
  PutLe(out, dataBytes, 4);
  for (float s : clip.samples) PutLe(out, static_cast<std::uint16_t>(ToPcm16(s)), 2);
  return static_cast<bool>(out);
}

}  // namespace soundgen
