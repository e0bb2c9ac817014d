#pragma once
// Small synthesis toolkit for the clip generator: random numbers with fixed seeds, a
// modulation-safe filter, envelopes, bubble and partial voices, and the helpers that make loops
// seamless and keep every clip clear of clipping.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "ClipNames.h"

namespace soundgen {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTwoPi = 2.f * kPi;
inline constexpr float kRate = static_cast<float>(kSampleRate);

inline int Frames(float seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
inline float MidiToHz(float note) { return 440.f * std::exp2((note - 69.f) / 12.f); }
inline float DbToGain(float db) { return std::pow(10.f, db / 20.f); }

// One generated clip: interleaved samples in [-1, 1].
struct Clip {
  int channels = 1;
  std::vector<float> samples;
  int FrameCount() const { return static_cast<int>(samples.size()) / channels; }
};

// splitmix64: tiny, fast and identical on every platform, so the clips never change between builds.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Uniform() { return static_cast<float>(Next() >> 40) * (1.f / 16777216.f); }  // [0, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
  float Bipolar() { return Range(-1.f, 1.f); }
  // Log-uniform: equal chances per octave, how pitches and sizes of bubbles spread.
  float LogRange(float lo, float hi) { return lo * std::pow(hi / lo, Uniform()); }

 private:
  std::uint64_t state_;
};

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps every sample.
class Svf {
 public:
  struct Out {
    float low;
    float band;  // unity gain at the centre frequency
    float high;
  };
  Out Process(float x, float cutoffHz, float q) {
    const float g = std::tan(kPi * std::clamp(cutoffHz, 10.f, 0.45f * kRate) / kRate);
    const float k = 1.f / q;
    const float a1 = 1.f / (1.f + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = x - ic2_;
    const float v1 = a1 * ic1_ + a2 * v3;
    const float v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.f * v1 - ic1_;
    ic2_ = 2.f * v2 - ic2_;
    return {v2, k * v1, x - k * v1 - v2};
  }

 private:
  float ic1_ = 0.f;
  float ic2_ = 0.f;
};

// Attack-decay shape used by every struck sound: a smooth rise, then an exponential fall.
inline float Strike(float t, float attack, float decay) {
  if (t < 0.f) return 0.f;
  const float rise = t < attack ? 0.5f - 0.5f * std::cos(kPi * t / attack) : 1.f;
  return rise * std::exp(-t / decay);
}

// A bubble's ring: a sine whose pitch creeps up as the bubble rises and shrinks, dying fast.
struct Bubble {
  float start = 0.f;  // seconds
  float freq = 1000.f;
  float amp = 1.f;
  float decay = 0.01f;  // seconds
  float rise = 0.1f;    // relative pitch rise per decay time
};

// The decay that a bubble of this pitch has in water (larger bubbles ring longer).
inline float BubbleDecay(float freq) {
  const float damping = 0.043f * freq + 0.0014f * std::pow(freq, 1.5f);
  return 1.f / damping;
}

// Adds the bubble into `buffer`; with `wrap` the tail runs on from the buffer's start (loops).
void AddBubble(std::vector<float>& buffer, const Bubble& bubble, bool wrap);

// One sine partial with a struck envelope; pitch may glide exponentially towards `endFreq`.
struct Partial {
  float start = 0.f;
  float freq = 440.f;
  float endFreq = 0.f;  // 0: steady pitch
  float glide = 0.05f;  // seconds to move most of the way to endFreq
  float amp = 1.f;
  float attack = 0.001f;
  float decay = 0.1f;
};
void AddPartial(std::vector<float>& buffer, const Partial& partial);

// Runs `step(frame)` over `passes` rounds of a loop of `length` frames and keeps the last round:
// when every input of `step` repeats with the loop, filter states settle and the end flows into
// the start without a seam.
std::vector<float> RenderPeriodic(int length, int passes, const std::function<float(int)>& step);

// Turns the loop so that it starts on a rising zero crossing, chosen as the quietest crossing
// among the frames `searchFrom` .. `searchTo` - 1 (negative: counted back from the loop's end):
// playback then begins without a click, and the seam stays continuous. With several channels,
// which seldom cross together, the quietest pair of frames is taken instead.
void RotateToQuietCrossing(Clip& clip, int searchFrom, int searchTo);
inline void RotateToQuietCrossing(Clip& clip) { RotateToQuietCrossing(clip, 0, clip.FrameCount()); }

// Smooth raised-cosine fades at both ends of a one-shot clip.
void FadeEdges(Clip& clip, float fadeInSeconds, float fadeOutSeconds);

// Scales the clip so that its highest peak sits at `peakDb` dBFS.
void NormalisePeak(Clip& clip, float peakDb);

// Removes any constant offset, which would otherwise thump on start and stop.
void RemoveDc(Clip& clip);

}  // namespace soundgen
