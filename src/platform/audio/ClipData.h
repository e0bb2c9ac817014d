#pragma once
// The decoded samples of one sound clip, in the one format the mixer runs at: 44100 Hz,
// interleaved stereo, signed 16-bit native-endian. Clips are converted once at load so that
// starting a voice never converts or copies.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace audio {

inline constexpr int kSampleRate = 44100;
inline constexpr int kChannels = 2;
inline constexpr std::size_t kFrameBytes = kChannels * sizeof(std::int16_t);

// Shared so that a backend can keep the samples alive for as long as a voice plays them,
// even if the clip that loaded them is dropped meanwhile.
struct ClipData : std::enable_shared_from_this<ClipData> {
  // Empty when only the length is known (a backend without a device does not need more).
  std::vector<std::int16_t> samples;
  double lengthSeconds = 0;

  std::size_t frames() const { return samples.size() / kChannels; }
  static double SecondsOf(std::size_t frames) { return static_cast<double>(frames) / kSampleRate; }
};

}  // namespace audio
