#pragma once
// Helpers for the audio tests: a temporary folder, synthesised WAV files, a log recorder
// and environment variables set for one scope.
#include "support/LogRecorder.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include <stdlib.h>

#include <cmath>
#include <numbers>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace audio_test {

using TempDir = testsupport::TempDir;

// A 16-bit PCM WAV of a sine tone at `amplitude` (0..1 of full scale).
inline void WriteSineWav(const std::filesystem::path& file, double seconds, int rate = 44100, int channels = 2,
                         double frequency = 440, double amplitude = 0.5) {
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  std::vector<std::int16_t> samples;
  samples.reserve(static_cast<std::size_t>(frames) * channels);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double value = amplitude * 32767 * std::sin(2 * std::numbers::pi * frequency * i / rate);
    for (int c = 0; c < channels; ++c) samples.push_back(static_cast<std::int16_t>(std::lround(value)));
  }
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * channels * 2));
  u16(static_cast<std::uint16_t>(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

using LogRecorder = testsupport::LogTexts;

using ScopedEnv = testsupport::ScopedEnv;

}  // namespace audio_test
