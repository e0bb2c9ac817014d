// The background music: a calm four-bar loop in C major at 80 beats a minute, 12 seconds long.
// A warm pad holds Cmaj7 - Am7 - Fmaj7 - G6, a soft bass walks root and fifth, and an electric-
// piano melody on the pentatonic scale rides over it with a light ping-pong echo. Every note
// that rings past the loop's end is wrapped onto its start, and the echo runs round the loop
// until it settles, so the last bar's tails sound under the first bar and the loop has no seam.
#include <array>

#include "Synth.h"

namespace soundgen {
namespace {

constexpr float kBeat = 60.f / 80.f;
constexpr int kBeatsPerLoop = 16;

struct Stereo {
  std::vector<float> left;
  std::vector<float> right;
  explicit Stereo(int frames) : left(frames, 0.f), right(frames, 0.f) {}
};

// Adds voice(t) into the bus from `start`, for `seconds`, wrapping round the loop.
void AddWrapped(std::vector<float>& bus, float start, float seconds, float gain,
                const std::function<float(float)>& voice) {
  const int size = static_cast<int>(bus.size());
  const int first = soundgen::Frames(start);
  const int length = soundgen::Frames(seconds);
  for (int i = 0; i < length; ++i) {
    bus[(first + i) % size] += gain * voice(static_cast<float>(i) / kRate);
  }
}

// One cycle of the pad's tone: falling harmonics, something between a flute and soft strings.
std::vector<float> PadWave() {
  std::vector<float> table(4096);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const float x = kTwoPi * static_cast<float>(i) / static_cast<float>(table.size());
    float v = 0.f;
    for (int h = 1; h <= 8; ++h) v += std::sin(static_cast<float>(h) * x) / std::pow(static_cast<float>(h), 1.8f);
    table[i] = v * 0.7f;
  }
  return table;
}

float ReadWave(const std::vector<float>& table, double phase) {
  const double pos = (phase - std::floor(phase)) * static_cast<double>(table.size());
  const std::size_t i = static_cast<std::size_t>(pos);
  const float frac = static_cast<float>(pos - static_cast<double>(i));
  return table[i] + frac * (table[(i + 1) % table.size()] - table[i]);
}

struct Chord {
  float bass;
  float fifth;
  std::array<float, 4> pad;
};
constexpr std::array<Chord, 4> kChords{{
    {48.f, 55.f, {55.f, 60.f, 64.f, 71.f}},  // Cmaj7
    {45.f, 52.f, {57.f, 60.f, 64.f, 67.f}},  // Am7
    {41.f, 48.f, {53.f, 57.f, 60.f, 64.f}},  // Fmaj7
    {43.f, 50.f, {55.f, 59.f, 62.f, 64.f}},  // G6
}};

struct Note {
  float beat;
  float beats;
  float midi;
};
constexpr std::array<Note, 15> kMelody{{
    {0.f, 1.5f, 76.f}, {1.5f, 0.5f, 74.f}, {2.f, 1.f, 72.f}, {3.f, 1.f, 67.f},
    {4.f, 1.5f, 69.f}, {5.5f, 0.5f, 72.f}, {6.f, 2.f, 76.f},
    {8.f, 1.f, 72.f}, {9.f, 1.f, 74.f}, {10.f, 1.5f, 76.f}, {11.5f, 0.5f, 79.f},
    {12.f, 1.5f, 81.f}, {13.5f, 0.5f, 79.f}, {14.f, 2.f, 74.f},  // D resolves to the loop's E
    {15.f, 1.f, 67.f},  // a soft low G under the held D, leading back in
}};

// Sustain that fades in, holds for `hold` seconds and then dies away smoothly.
float Swell(float t, float attack, float hold, float release) {
  const float rise = t < attack ? 0.5f - 0.5f * std::cos(kPi * t / attack) : 1.f;
  return t < hold ? rise : rise * std::exp(-(t - hold) / release);
}

void AddPad(Stereo& bus) {
  const std::vector<float> wave = PadWave();
  const float chordSeconds = 4.f * kBeat;
  for (std::size_t c = 0; c < kChords.size(); ++c) {
    for (float midi : kChords[c].pad) {
      for (int side = 0; side < 2; ++side) {
        const float cents = side == 0 ? -5.f : 5.f;
        const double freq = MidiToHz(midi + cents / 100.f);
        const float start = static_cast<float>(c) * chordSeconds;
        // Phase follows the clock, not the note: a pitch that two chords share crossfades into
        // itself in phase instead of dipping.
        const double phase0 = freq * start + (side == 0 ? 0.0 : 0.25);
        auto voice = [&, freq, phase0](float t) {
          return Swell(t, 0.9f, chordSeconds, 0.45f) * ReadWave(wave, phase0 + freq * t);
        };
        AddWrapped(side == 0 ? bus.left : bus.right, start, chordSeconds + 2.5f, 0.11f, voice);
        // A little of each side in the other keeps the pad wide but not hollow.
        AddWrapped(side == 0 ? bus.right : bus.left, start, chordSeconds + 2.5f, 0.04f, voice);
      }
    }
  }
}

void AddBass(Stereo& bus) {
  for (std::size_t c = 0; c < kChords.size(); ++c) {
    const float barStart = static_cast<float>(c) * 4.f * kBeat;
    const float notes[] = {kChords[c].bass, kChords[c].fifth};
    for (int half = 0; half < 2; ++half) {
      const float freq = MidiToHz(notes[half]);
      const float hold = 2.f * kBeat - 0.05f;
      auto voice = [freq, hold](float t) {
        const float x = kTwoPi * freq * t;
        const float tone = std::sin(x) + 0.25f * std::sin(2.f * x) + 0.08f * std::sin(3.f * x);
        const float release = t < hold ? 1.f : std::exp(-(t - hold) / 0.04f);
        return Strike(t, 0.012f, 0.9f) * release * tone;
      };
      const float start = barStart + static_cast<float>(half) * 2.f * kBeat;
      AddWrapped(bus.left, start, hold + 0.3f, 0.3f, voice);
      AddWrapped(bus.right, start, hold + 0.3f, 0.3f, voice);
    }
  }
}

// A soft electric-piano note: two-operator FM whose brightness fades faster than its body.
std::vector<float> MelodyBus(int frames) {
  std::vector<float> bus(frames, 0.f);
  for (const Note& note : kMelody) {
    const float freq = MidiToHz(note.midi);
    const float hold = note.beats * kBeat;
    const float velocity = std::fmod(note.beat, 2.f) == 0.f ? 1.f : 0.8f;
    auto voice = [freq, hold](float t) {
      const float x = kTwoPi * freq * t;
      const float index = 1.1f * std::exp(-t / 0.3f) + 0.15f;
      const float tine = 0.06f * std::exp(-t / 0.04f) * std::sin(4.f * x);
      const float release = t < hold ? 1.f : std::exp(-(t - hold) / 0.18f);
      return Strike(t, 0.005f, 1.2f) * release * (std::sin(x + index * std::sin(x)) + tine);
    };
    AddWrapped(bus, note.beat * kBeat, hold + 1.2f, 0.3f * velocity, voice);
  }
  return bus;
}

// A feedback echo that runs round the loop: each pass feeds the loop's end into its start.
std::vector<float> LoopEcho(const std::vector<float>& dry, float delaySeconds, float feedback) {
  const int size = static_cast<int>(dry.size());
  const int delay = soundgen::Frames(delaySeconds);
  std::vector<float> wet(size, 0.f);
  for (int pass = 0; pass < 8; ++pass) {
    for (int i = 0; i < size; ++i) {
      const int from = (i - delay + size) % size;
      wet[i] = dry[from] + feedback * wet[from];
    }
  }
  return wet;
}

// Gentle tone control over the whole mix, with the brightness breathing once per loop.
void Soften(std::vector<float>& channel) {
  const int size = static_cast<int>(channel.size());
  Svf filter;
  const std::vector<float> dry = channel;
  auto step = [&](int i) {
    const float x = static_cast<float>(i) / static_cast<float>(size);
    return filter.Process(dry[i], 3200.f * (1.f + 0.2f * std::sin(kTwoPi * x)), 0.7f).low;
  };
  channel = RenderPeriodic(size, 3, step);
}

}  // namespace

Clip MakeMusic() {
  const int frames = soundgen::Frames(static_cast<float>(kBeatsPerLoop) * kBeat);
  Stereo bus(frames);
  AddPad(bus);
  AddBass(bus);
  const std::vector<float> melody = MelodyBus(frames);
  const std::vector<float> echoLeft = LoopEcho(melody, 0.75f * kBeat, 0.3f);
  const std::vector<float> echoRight = LoopEcho(melody, 1.5f * kBeat, 0.3f);
  for (int i = 0; i < frames; ++i) {
    bus.left[i] += 0.9f * melody[i] + 0.22f * echoLeft[i];
    bus.right[i] += 0.9f * melody[i] + 0.22f * echoRight[i];
  }
  Soften(bus.left);
  Soften(bus.right);
  Clip clip;
  clip.channels = 2;
  clip.samples.resize(static_cast<std::size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    clip.samples[2 * i] = bus.left[i];
    clip.samples[2 * i + 1] = bus.right[i];
  }
  RemoveDc(clip);
  // Background music sits below the effects: its dense pad is much louder than a click at the
  // same peak.
  NormalisePeak(clip, -6.f);
  // Start up to 50 ms before the first downbeat, on the quietest frame there.
  RotateToQuietCrossing(clip, -soundgen::Frames(0.05f), 0);
  return clip;
}

}  // namespace soundgen
