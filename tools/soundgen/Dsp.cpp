/*
 * Mixes decaying tones into sample buffers and finishes whole clips. AddBubble and AddPartial add
 * to what the buffer already holds, so sounds can be layered in any order. The clip functions work
 * in place on interleaved samples. Their order matters: fading after normalising could lower the
 * peak that was just set.
 */
#include "Dsp.h"

namespace soundgen {

// With `wrap`, a tail that passes the end continues at the start, which keeps a loop seamless;
// without it the tail is cut. Seven decay times bring the level down to about 0.001.
void AddBubble(std::vector<float>& buffer, const Bubble& bubble, bool wrap) {
  const int size = static_cast<int>(buffer.size());
  const int first = Frames(bubble.start);
  const int length = Frames(bubble.decay * 7.f);
  double phase = 0.0;
  for (int i = 0; i < length; ++i) {
    int index = first + i;
    if (index >= size) {
      if (!wrap) break;
      index %= size;
    }
    const float t = static_cast<float>(i) / kRate;
    // Pitch climbs in a straight line: 330 Hz with a rise of 0.25 reaches 412.5 Hz after one decay
    // time.
    const float freq = bubble.freq * (1.f + bubble.rise * t / bubble.decay);
    // Phase is summed in cycles, step by step, so a changing pitch causes no jump in the wave.
    phase += static_cast<double>(freq) / kRate;
    // A 0.4 ms rise keeps the bubble's start from ticking.
    const float env = (1.f - std::exp(-t / 0.0004f)) * std::exp(-t / bubble.decay);
    buffer[index] += bubble.amp * env * static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
  }
}

void AddPartial(std::vector<float>& buffer, const Partial& partial) {
  const int size = static_cast<int>(buffer.size());
  const int first = Frames(partial.start);
  // A partial that starts past the end gets a negative length, and the loop does not run.
  const int length = std::min(Frames(partial.attack + partial.decay * 9.f), size - first);
  double phase = 0.0;
  for (int i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / kRate;
    float freq = partial.freq;
    // An end frequency of 0 means a steady pitch, and `glide` is then unused. Otherwise `glide` is
    // a divisor and must not be 0.
    if (partial.endFreq > 0.f) {
      freq = partial.endFreq + (partial.freq - partial.endFreq) * std::exp(-t / partial.glide);
    }
    phase += static_cast<double>(freq) / kRate;
    const float env = Strike(t, partial.attack, partial.decay);
    buffer[first + i] +=
        partial.amp * env * static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
  }
}

// Each pass overwrites the last, so only the final one is kept. State held inside `step` has time
// to settle into its repeating course first.
std::vector<float> RenderPeriodic(int length, int passes, const std::function<float(int)>& step) {
  std::vector<float> out(length);
  for (int pass = 0; pass < passes; ++pass) {
    for (int i = 0; i < length; ++i) out[i] = step(i);
  }
  return out;
}

// Moves the start of a loop without changing its content. Mono needs a rising zero crossing; with
// more channels the quietest frame wins, as they seldom cross together. If nothing qualifies, the
// start stays put.
void RotateToQuietCrossing(Clip& clip, int searchFrom, int searchTo) {
  const int frames = clip.FrameCount();
  const int ch = clip.channels;
  // Handles negative frames too: -1 of 100 becomes 99.
  auto wrap = [&](int frame) { return ((frame % frames) + frames) % frames; };
  auto at = [&](int frame, int c) { return clip.samples[wrap(frame) * ch + c]; };
  int best = 0;
  float bestScore = 1e9f;
  for (int candidate = searchFrom; candidate < searchTo; ++candidate) {
    const int f = wrap(candidate);
    float score = 0.f;
    bool rising = true;
    for (int c = 0; c < ch; ++c) {
      const float before = at(f - 1, c);
      const float now = at(f, c);
      rising = rising && before < 0.f && now >= 0.f;
      score += std::abs(before) + std::abs(now);
    }
    if ((rising || ch > 1) && score < bestScore) {
      bestScore = score;
      best = f;
    }
  }
  std::rotate(clip.samples.begin(), clip.samples.begin() + static_cast<long>(best) * ch,
              clip.samples.end());
}

// Raised-cosine ramps bring the first and last frames to zero. A fade of no length is skipped,
// which also avoids dividing by zero.
void FadeEdges(Clip& clip, float fadeInSeconds, float fadeOutSeconds) {
  const int frames = clip.FrameCount();
  const int in = std::min(Frames(fadeInSeconds), frames);
  const int out = std::min(Frames(fadeOutSeconds), frames);
  for (int f = 0; f < frames; ++f) {
    float gain = 1.f;
    if (f < in) gain *= 0.5f - 0.5f * std::cos(kPi * static_cast<float>(f) / static_cast<float>(in));
    const int fromEnd = frames - 1 - f;
    if (fromEnd < out) {
      gain *= 0.5f - 0.5f * std::cos(kPi * static_cast<float>(fromEnd) / static_cast<float>(out));
    }
    for (int c = 0; c < clip.channels; ++c) clip.samples[f * clip.channels + c] *= gain;
  }
}

void NormalisePeak(Clip& clip, float peakDb) {
  float peak = 0.f;
  for (float s : clip.samples) peak = std::max(peak, std::abs(s));
  // Silence has no peak to scale from.
  if (peak <= 0.f) return;
  const float gain = DbToGain(peakDb) / peak;
  for (float& s : clip.samples) s *= gain;
}

// Each channel has its own mean removed, since their offsets can differ.
void RemoveDc(Clip& clip) {
  for (int c = 0; c < clip.channels; ++c) {
    double sum = 0.0;
    const int frames = clip.FrameCount();
    for (int f = 0; f < frames; ++f) sum += clip.samples[f * clip.channels + c];
    const float mean = static_cast<float>(sum / frames);
    for (int f = 0; f < frames; ++f) clip.samples[f * clip.channels + c] -= mean;
  }
}

}  // namespace soundgen
