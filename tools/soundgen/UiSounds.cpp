// Interface sounds: short, clean and soft, so that a quick series of taps never tires the ear.
#include "Synth.h"

namespace soundgen {
namespace {

// A very short high noise tick: the contact edge that makes a tap read as a tap.
void AddTick(Clip& clip, float start, float amp, std::uint64_t seed) {
  Rng rng(seed);
  Svf filter;
  const int first = Frames(start);
  const int length = Frames(0.004f);
  for (int i = 0; i < length && first + i < clip.FrameCount(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float noise = filter.Process(rng.Bipolar(), 3500.f, 0.7f).high;
    clip.samples[first + i] += amp * Strike(t, 0.0002f, 0.0008f) * noise;
  }
}

// A tone whose pitch slides exponentially from `from` to `to` over the clip, under a smooth
// swell; used for the panels sliding in and out.
void AddSweep(Clip& clip, float from, float to, float seconds, float amp) {
  const int length = std::min(Frames(seconds), clip.FrameCount());
  double phase = 0.0;
  for (int i = 0; i < length; ++i) {
    const float x = static_cast<float>(i) / static_cast<float>(length);
    const float freq = from * std::pow(to / from, x);
    phase += static_cast<double>(freq) / kRate;
    const float env = std::sin(kPi * std::sqrt(x)) * (1.f - x * 0.5f);
    const double angle = 2.0 * std::numbers::pi * phase;
    const float tone = static_cast<float>(std::sin(angle) + 0.2 * std::sin(2.0 * angle));
    clip.samples[i] += amp * env * env * tone;
  }
}

// Air moving with the panel: band-passed noise whose band follows the sweep.
void AddWhoosh(Clip& clip, float from, float to, float seconds, float amp, std::uint64_t seed) {
  Rng rng(seed);
  Svf filter;
  const int length = std::min(Frames(seconds), clip.FrameCount());
  for (int i = 0; i < length; ++i) {
    const float x = static_cast<float>(i) / static_cast<float>(length);
    const float cutoff = from * std::pow(to / from, x);
    const float env = std::sin(kPi * x);
    clip.samples[i] += amp * env * env * filter.Process(rng.Bipolar(), cutoff, 0.8f).band;
  }
}

// A soft, slightly reedy note made of odd harmonics, for the error buzz.
void AddReedNote(Clip& clip, float start, float seconds, float freq, float amp) {
  const int first = Frames(start);
  const int length = std::min(Frames(seconds), clip.FrameCount() - first);
  Svf filter;
  for (int i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float angle = kTwoPi * freq * t;
    const float wave = std::sin(angle) + 0.33f * std::sin(3.f * angle) + 0.12f * std::sin(5.f * angle) +
                       0.15f * std::sin(2.f * angle);
    const float release = std::clamp((seconds - t) / 0.04f, 0.f, 1.f);
    const float env = Strike(t, 0.008f, 0.35f) * release;
    clip.samples[first + i] += amp * env * filter.Process(wave, 2200.f, 0.6f).low;
  }
}

// A struck bar: the partials of a free metal bar (ratios 1, 2.76, 5.40), the top ones short.
void AddBell(Clip& clip, float start, float freq, float amp, float decay) {
  AddPartial(clip.samples, {start, freq, 0.f, 0.f, amp, 0.002f, decay});
  AddPartial(clip.samples, {start, freq * 2.756f, 0.f, 0.f, amp * 0.3f, 0.001f, decay * 0.25f});
  AddPartial(clip.samples, {start, freq * 5.404f, 0.f, 0.f, amp * 0.1f, 0.001f, decay * 0.08f});
}

Clip Finish(Clip clip, float fadeOut) {
  FadeEdges(clip, 0.f, fadeOut);
  NormalisePeak(clip, -3.f);
  return clip;
}

}  // namespace

Clip MakeClick() {
  Clip clip = MonoClip(0.045f);
  AddTick(clip, 0.f, 0.5f, 11);
  AddPartial(clip.samples, {0.f, 2200.f, 0.f, 0.f, 0.6f, 0.0004f, 0.005f});
  AddPartial(clip.samples, {0.f, 1320.f, 0.f, 0.f, 0.5f, 0.0006f, 0.009f});
  AddPartial(clip.samples, {0.f, 3950.f, 0.f, 0.f, 0.12f, 0.0002f, 0.0025f});
  return Finish(std::move(clip), 0.01f);
}

Clip MakeBack() {
  // The toggle turning off: the same tap, a fifth lower and a touch rounder.
  Clip clip = MonoClip(0.06f);
  AddTick(clip, 0.f, 0.35f, 12);
  AddPartial(clip.samples, {0.f, 1470.f, 0.f, 0.f, 0.5f, 0.0005f, 0.006f});
  AddPartial(clip.samples, {0.f, 900.f, 820.f, 0.02f, 0.55f, 0.0008f, 0.014f});
  return Finish(std::move(clip), 0.015f);
}

Clip MakeSwitchOff() {
  // A switch flicked off: a light tap followed by a duller, lower one.
  Clip clip = MonoClip(0.11f);
  AddTick(clip, 0.f, 0.3f, 13);
  AddPartial(clip.samples, {0.f, 1760.f, 0.f, 0.f, 0.35f, 0.0004f, 0.005f});
  AddTick(clip, 0.032f, 0.2f, 14);
  AddPartial(clip.samples, {0.032f, 740.f, 660.f, 0.03f, 0.6f, 0.0008f, 0.016f});
  AddPartial(clip.samples, {0.032f, 1180.f, 0.f, 0.f, 0.2f, 0.0006f, 0.008f});
  return Finish(std::move(clip), 0.02f);
}

Clip MakePopupOpen() {
  Clip clip = MonoClip(0.28f);
  AddSweep(clip, 480.f, 1150.f, 0.26f, 0.6f);
  AddWhoosh(clip, 800.f, 4200.f, 0.24f, 0.35f, 21);
  return Finish(std::move(clip), 0.03f);
}

Clip MakePopupClose() {
  Clip clip = MonoClip(0.25f);
  AddSweep(clip, 1050.f, 440.f, 0.23f, 0.6f);
  AddWhoosh(clip, 4000.f, 700.f, 0.22f, 0.35f, 22);
  return Finish(std::move(clip), 0.03f);
}

Clip MakeError() {
  // Two soft falling notes, a fourth apart: clearly "no", never harsh.
  Clip clip = MonoClip(0.45f);
  AddReedNote(clip, 0.f, 0.13f, 311.1f, 0.6f);
  AddReedNote(clip, 0.16f, 0.25f, 233.1f, 0.6f);
  return Finish(std::move(clip), 0.03f);
}

Clip MakeNice() {
  // A bright rising arpeggio, C E G C, with a little sparkle after it.
  Clip clip = MonoClip(1.2f);
  const float notes[] = {84.f, 88.f, 91.f, 96.f};
  for (int i = 0; i < 4; ++i) {
    const float decay = i == 3 ? 0.45f : 0.25f;
    AddBell(clip, 0.075f * static_cast<float>(i), MidiToHz(notes[i]), i == 3 ? 0.5f : 0.4f, decay);
  }
  AddBell(clip, 0.225f, MidiToHz(79.f), 0.2f, 0.5f);  // a fifth below the top, for body
  Rng rng(23);
  for (int i = 0; i < 9; ++i) {
    const float start = rng.Range(0.3f, 0.8f);
    AddPartial(clip.samples, {start, rng.LogRange(3000.f, 6500.f), 0.f, 0.f,
                              rng.Range(0.03f, 0.07f), 0.001f, 0.02f});
  }
  return Finish(std::move(clip), 0.1f);
}

}  // namespace soundgen
