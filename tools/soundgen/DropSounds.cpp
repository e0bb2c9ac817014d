// Pieces landing: ice clinking on the glass, fruit thudding, anything splashing into the drink.
#include <array>

#include "Synth.h"

namespace soundgen {
namespace {

// A burst of noise through a low-pass that closes as it dies: the body of impacts and splashes.
struct NoiseHit {
  float start;
  float fromHz;    // cutoff at the hit
  float toHz;      // cutoff it settles at
  float closing;   // seconds for the cutoff to fall most of the way
  float amp;
  float attack;
  float decay;
};

void AddNoiseHit(std::vector<float>& out, const NoiseHit& hit, Rng& rng) {
  Svf filter;
  const int first = Frames(hit.start);
  const int length = std::min(Frames(hit.attack + hit.decay * 8.f), static_cast<int>(out.size()) - first);
  for (int i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float cutoff = hit.toHz + (hit.fromHz - hit.toHz) * std::exp(-t / hit.closing);
    out[first + i] += hit.amp * Strike(t, hit.attack, hit.decay) * filter.Process(rng.Bipolar(), cutoff, 0.8f).low;
  }
}

// The bright, very short edge of a hard contact.
void AddContact(std::vector<float>& out, float start, float amp, Rng& rng) {
  Svf filter;
  const int first = Frames(start);
  for (int i = 0; i < Frames(0.004f); ++i) {
    const float t = static_cast<float>(i) / kRate;
    out[first + i] += amp * Strike(t, 0.0002f, 0.0007f) * filter.Process(rng.Bipolar(), 4000.f, 0.7f).high;
  }
}

// One strike of ice on glass: the inharmonic modes of a small hard body, the high ones brief.
void AddClink(std::vector<float>& out, float start, float freq, float amp, float detune, Rng& rng) {
  const std::array<float, 3> ratios{1.f, 2.756f * detune, 5.404f / detune};
  const std::array<float, 3> levels{1.f, 0.5f, 0.22f};
  const std::array<float, 3> decays{0.075f, 0.035f, 0.015f};
  for (std::size_t i = 0; i < ratios.size(); ++i) {
    AddPartial(out, {start, freq * ratios[i], 0.f, 0.f, amp * levels[i], 0.0005f, decays[i]});
  }
  AddPartial(out, {start, 520.f, 0.f, 0.f, amp * 0.25f, 0.001f, 0.012f});  // the cube's own knock
  // The glass itself answers with its two lowest modes, the same glass whichever cube hits it.
  AddPartial(out, {start, 1380.f, 0.f, 0.f, amp * 0.22f, 0.002f, 0.18f});
  AddPartial(out, {start, 3640.f, 0.f, 0.f, amp * 0.08f, 0.002f, 0.09f});
  AddContact(out, start, amp * 0.5f, rng);
}

struct ClinkStyle {
  float freq;
  float detune;
  float bounceDelay;  // the cube rattles once more, a little off the first spot
  float bounceFreq;
};
constexpr std::array<ClinkStyle, 3> kClinks{{
    {2350.f, 1.f, 0.085f, 2520.f},
    {2780.f, 1.02f, 0.065f, 2610.f},
    {2090.f, 0.985f, 0.105f, 2300.f},
}};

struct ThudStyle {
  float freq;
  float endFreq;
  float noiseHz;
};
constexpr std::array<ThudStyle, 2> kThuds{{
    {135.f, 85.f, 900.f},
    {170.f, 105.f, 1200.f},
}};

Clip Finish(Clip clip, float fadeOut) {
  FadeEdges(clip, 0.f, fadeOut);
  NormalisePeak(clip, -3.f);
  return clip;
}

}  // namespace

Clip MakeIceClink(int variant) {
  const ClinkStyle& style = kClinks[static_cast<std::size_t>(variant)];
  Rng rng(5000 + static_cast<std::uint64_t>(variant));
  Clip clip = MonoClip(0.5f);
  AddClink(clip.samples, 0.f, style.freq, 0.8f, style.detune, rng);
  AddClink(clip.samples, style.bounceDelay, style.bounceFreq, 0.3f, 1.f / style.detune, rng);
  return Finish(std::move(clip), 0.15f);
}

Clip MakeFruitThud(int variant) {
  // A soft piece landing: a low, dropping knock under a muffled burst and a little wet squelch.
  const ThudStyle& style = kThuds[static_cast<std::size_t>(variant)];
  Rng rng(6000 + static_cast<std::uint64_t>(variant));
  Clip clip = MonoClip(0.3f);
  AddPartial(clip.samples, {0.f, style.freq, style.endFreq, 0.03f, 0.8f, 0.002f, 0.05f});
  AddNoiseHit(clip.samples, {0.f, style.noiseHz * 1.4f, 280.f, 0.02f, 0.7f, 0.002f, 0.028f}, rng);
  Svf squelch;
  for (int i = 0; i < Frames(0.08f); ++i) {
    const float t = static_cast<float>(i) / kRate;
    clip.samples[i] += 0.35f * Strike(t - 0.006f, 0.004f, 0.015f) *
                       squelch.Process(rng.Bipolar(), style.noiseHz * 1.5f, 2.f).band;
  }
  return Finish(std::move(clip), 0.08f);
}

Clip MakeSplash() {
  // A piece plunging into the drink: a rising plop, a rush of spray whose brightness falls away,
  // and droplets pattering back, fewer and fainter as it settles.
  Rng rng(7000);
  Clip clip = MonoClip(0.85f);
  AddBubble(clip.samples, {0.008f, 330.f, 0.9f, 0.045f, 0.25f}, false);
  AddNoiseHit(clip.samples, {0.f, 7500.f, 650.f, 0.12f, 0.9f, 0.003f, 0.11f}, rng);
  AddNoiseHit(clip.samples, {0.01f, 3000.f, 1500.f, 0.05f, 0.25f, 0.002f, 0.05f}, rng);
  for (int n = 0; n < 12; ++n) {
    const float u = rng.Uniform();
    const float start = 0.07f + 0.5f * u * u;
    const float freq = rng.LogRange(1200.f, 3800.f);
    const float amp = rng.Range(0.15f, 0.45f) * (1.f - 0.8f * u);
    AddBubble(clip.samples, {start, freq, amp, BubbleDecay(freq) * 1.3f, rng.Range(0.1f, 0.25f)}, false);
  }
  return Finish(std::move(clip), 0.15f);
}

}  // namespace soundgen
