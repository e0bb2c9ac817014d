// The glass's liquid loops: the drinks filling the glass, the drink leaving it, the gulps and the
// fizz. All of them loop, so every input is made periodic first (noise tables one loop long,
// events wrapped around the loop, modulations with whole cycles per loop) and then run through
// the filters for a few rounds until the end of the loop flows into its start.
#include <array>

#include "Synth.h"

namespace soundgen {
namespace {

constexpr int kPasses = 3;

std::vector<float> NoiseTable(int length, Rng& rng) {
  std::vector<float> table(length);
  for (float& s : table) s = rng.Bipolar();
  return table;
}

// A slow wobble with a whole number of cycles per loop, so that it joins up at the seam.
struct Wobble {
  std::array<int, 2> cycles;
  std::array<float, 2> depth;
  std::array<float, 2> phase;
  float At(float x) const {  // x: position in the loop, 0 .. 1
    float value = 1.f;
    for (int i = 0; i < 2; ++i) {
      value += depth[i] * std::sin(kTwoPi * (static_cast<float>(cycles[i]) * x + phase[i]));
    }
    return value;
  }
};

// Sparse crackle: micro-pops of bursting bubbles scattered around the loop, many faint and a
// few loud, each a tiny decaying burst or a very high, very short bubble ring.
std::vector<float> CracklePops(int length, float perSecond, const Wobble& density, Rng& rng) {
  std::vector<float> pops(length, 0.f);
  const int count = static_cast<int>(perSecond * static_cast<float>(length) / kRate);
  for (int n = 0; n < count; ++n) {
    const float x = rng.Uniform();
    if (rng.Uniform() * 1.5f > density.At(x)) continue;  // thinner where the wobble dips
    const float u = rng.Uniform();
    const float amp = 0.15f + 0.85f * u * u;
    const float start = x * static_cast<float>(length) / kRate;
    if (rng.Uniform() < 0.5f) {
      AddBubble(pops, {start, rng.LogRange(3500.f, 9000.f), amp, rng.Range(0.0006f, 0.002f),
                       rng.Range(0.05f, 0.15f)},
                true);
      continue;
    }
    const int first = Frames(start);
    const float decay = rng.Range(0.0002f, 0.0009f);
    for (int i = 0; i < Frames(decay * 6.f); ++i) {
      const float t = static_cast<float>(i) / kRate;
      pops[(first + i) % length] += amp * std::exp(-t / decay) * rng.Bipolar();
    }
  }
  return pops;
}

// The high band that turns the pops into a crisp crackle instead of a rattle.
struct CrackleFilter {
  Svf high;
  Svf band;
  Svf top;
  float Process(float x) {
    const float h = high.Process(x, 2400.f, 0.7f).high;
    const float crisp = 0.35f * h + 0.8f * band.Process(h, 6000.f, 1.2f).band;
    return top.Process(crisp, 11000.f, 0.7f).low;  // no glassy hiss above the band
  }
};

Clip FinishLoop(std::vector<float> samples, float peakDb) {
  Clip clip;
  clip.samples = std::move(samples);
  RemoveDc(clip);
  NormalisePeak(clip, peakDb);
  RotateToQuietCrossing(clip);
  return clip;
}

// How one drink sounds as it fills the glass.
struct PourStyle {
  float streamHz;      // centre of the stream's noise band
  float streamLevel;   // the rushing part
  float bodyLevel;     // the low thrum of the stream landing in the liquid
  float brightness;    // final low-pass, Hz: thick drinks sound duller
  float bubbleRate;    // bubbles per second
  float bubbleLowHz;   // bubble pitches; thick drinks make fewer, larger bubbles
  float bubbleHighHz;
  float bubbleLevel;   // thick drinks hide their bubbles in the stream
  float fizz;          // crackle level; 0 for still drinks
};

// Catalogue order: water, cola, orange juice, milk, lemonade, tea, coffee, mineral water.
constexpr std::array<PourStyle, kDrinkCount> kPourStyles{{
    {1800.f, 0.22f, 0.30f, 7500.f, 260.f, 600.f, 2600.f, 0.5f, 0.f},    // water: clear and bright
    {1600.f, 0.20f, 0.30f, 7000.f, 220.f, 550.f, 2300.f, 0.5f, 0.45f},  // cola: fizzing as it lands
    {1250.f, 0.24f, 0.38f, 4800.f, 130.f, 420.f, 1600.f, 0.32f, 0.f},    // orange juice: thicker
    {950.f, 0.26f, 0.45f, 3600.f, 110.f, 320.f, 1150.f, 0.2f, 0.f},      // milk: soft and round
    {1900.f, 0.20f, 0.28f, 7500.f, 240.f, 650.f, 2700.f, 0.5f, 0.5f},   // lemonade: bright fizz
    {1550.f, 0.22f, 0.32f, 6200.f, 220.f, 520.f, 2100.f, 0.45f, 0.f},    // tea: like water, warmer
    {1350.f, 0.23f, 0.36f, 5200.f, 170.f, 460.f, 1800.f, 0.4f, 0.f},    // coffee: darker still
    {2050.f, 0.20f, 0.26f, 8000.f, 280.f, 700.f, 2900.f, 0.5f, 0.6f},   // mineral water: sparkling
}};

// Bubbles of a liquid in motion, spread around the loop, louder where the stream swells.
std::vector<float> BubbleBed(int length, float perSecond, float lowHz, float highHz,
                             const Wobble& swell, Rng& rng) {
  std::vector<float> bed(length, 0.f);
  const int count = static_cast<int>(perSecond * static_cast<float>(length) / kRate);
  for (int n = 0; n < count; ++n) {
    const float x = rng.Uniform();
    const float freq = rng.LogRange(lowHz, highHz);
    // Larger, lower bubbles are louder; the random factor keeps the texture uneven.
    const float amp = std::pow(lowHz / freq, 0.6f) * rng.Range(0.2f, 1.f) * swell.At(x);
    const float decay = BubbleDecay(freq) * rng.Range(1.f, 1.6f);
    AddBubble(bed, {x * static_cast<float>(length) / kRate, freq, amp, decay, rng.Range(0.03f, 0.12f)},
              true);
  }
  return bed;
}

}  // namespace

Clip MakeDrinkPour(int drink) {
  const PourStyle& style = kPourStyles[static_cast<std::size_t>(drink)];
  Rng rng(1000 + static_cast<std::uint64_t>(drink));
  const int length = Frames(2.5f);
  const Wobble swell{{3, 7}, {0.18f, 0.09f}, {rng.Uniform(), rng.Uniform()}};
  const Wobble sweep{{2, 5}, {0.12f, 0.06f}, {rng.Uniform(), rng.Uniform()}};
  const Wobble fizzDensity{{1, 4}, {0.2f, 0.1f}, {rng.Uniform(), rng.Uniform()}};
  const std::vector<float> rush = NoiseTable(length, rng);
  const std::vector<float> thrum = NoiseTable(length, rng);
  const std::vector<float> bubbles =
      BubbleBed(length, style.bubbleRate, style.bubbleLowHz, style.bubbleHighHz, swell, rng);
  const std::vector<float> pops =
      style.fizz > 0.f ? CracklePops(length, 500.f, fizzDensity, rng) : std::vector<float>(length, 0.f);
  Svf rushFilter, thrumFilter, tone;
  CrackleFilter crackle;
  auto step = [&](int i) {
    const float x = static_cast<float>(i) / static_cast<float>(length);
    const float level = swell.At(x);
    const float stream = rushFilter.Process(rush[i], style.streamHz * sweep.At(x), 0.9f).band;
    const float body = thrumFilter.Process(thrum[i], 280.f, 0.7f).low;
    const float mix = level * (style.streamLevel * stream + style.bodyLevel * body) +
                      style.bubbleLevel * bubbles[i] + style.fizz * crackle.Process(pops[i]);
    return tone.Process(mix, style.brightness, 0.7f).low;
  };
  return FinishLoop(RenderPeriodic(length, kPasses, step), -3.f);
}

Clip MakePourOut() {
  // The drink running out of the tipped glass: a lower stream with regular glugs of air.
  Rng rng(2000);
  const int length = Frames(2.4f);
  const Wobble swell{{2, 5}, {0.15f, 0.08f}, {rng.Uniform(), rng.Uniform()}};
  const Wobble sweep{{3, 4}, {0.1f, 0.05f}, {rng.Uniform(), rng.Uniform()}};
  const std::vector<float> rush = NoiseTable(length, rng);
  std::vector<float> bubbles = BubbleBed(length, 120.f, 500.f, 1800.f, swell, rng);
  const int glugs = 15;
  for (int n = 0; n < glugs; ++n) {
    const float x = (static_cast<float>(n) + rng.Range(-0.2f, 0.2f)) / static_cast<float>(glugs);
    const float start = (x < 0.f ? x + 1.f : x) * static_cast<float>(length) / kRate;
    const float freq = rng.Range(230.f, 380.f);
    AddBubble(bubbles, {start, freq, rng.Range(2.2f, 3.2f), BubbleDecay(freq) * 0.9f, 0.15f}, true);
  }
  Svf rushFilter, tone;
  auto step = [&](int i) {
    const float x = static_cast<float>(i) / static_cast<float>(length);
    const float stream = rushFilter.Process(rush[i], 750.f * sweep.At(x), 1.1f).band;
    return tone.Process(0.35f * swell.At(x) * stream + 0.45f * bubbles[i], 4200.f, 0.7f).low;
  };
  return FinishLoop(RenderPeriodic(length, kPasses, step), -3.f);
}

Clip MakeFizz() {
  // Bubbles bursting at the surface: a sparse, crisp crackle over a faint hiss.
  Rng rng(3000);
  const int length = Frames(3.f);
  const Wobble density{{2, 5}, {0.3f, 0.12f}, {rng.Uniform(), rng.Uniform()}};
  const std::vector<float> pops = CracklePops(length, 420.f, density, rng);
  const std::vector<float> hiss = NoiseTable(length, rng);
  CrackleFilter crackle;
  Svf hissFilter;
  auto step = [&](int i) {
    const float x = static_cast<float>(i) / static_cast<float>(length);
    const float bed = hissFilter.Process(hiss[i], 5000.f, 0.7f).high * 0.025f * density.At(x);
    return crackle.Process(pops[i]) + bed;
  };
  return FinishLoop(RenderPeriodic(length, kPasses, step), -3.f);
}

namespace {

// One gulp: a low, resonant blip whose pitch drops, a wet band of noise falling with it, and a
// smaller second blip as the throat closes.
void AddGulp(std::vector<float>& out, float start, float pitch, Rng& rng) {
  AddPartial(out, {start, 380.f * pitch, 140.f * pitch, 0.04f, 0.8f, 0.004f, 0.03f});
  AddPartial(out, {start + 0.055f, 260.f * pitch, 110.f * pitch, 0.03f, 0.4f, 0.003f, 0.025f});
  Svf wet;
  const int first = Frames(start);
  const int length = std::min(Frames(0.14f), static_cast<int>(out.size()) - first);
  for (int i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float cutoff = 300.f + 650.f * std::exp(-t / 0.035f);
    out[first + i] += 0.5f * Strike(t, 0.003f, 0.025f) * wet.Process(rng.Bipolar(), cutoff * pitch, 6.f).band;
  }
}

}  // namespace

Clip MakeSwallow() {
  // While the player drinks, the game restarts this clip on every pouring step (about every
  // 50 ms) and pauses it 0.2 s after the last one. So it opens with 75 ms of silence: a steady
  // pour hears no stutter of restarted gulps, and each pause lands just after one full gulp.
  // Left running, it goes on gulping every ~0.6 s.
  Rng rng(4000);
  Clip clip = MonoClip(1.8f);
  const float starts[] = {0.075f, 0.66f, 1.22f};
  for (float start : starts) AddGulp(clip.samples, start, rng.Range(0.9f, 1.1f), rng);
  // The loop's ends are silent, so the seam is clean without turning the loop.
  FadeEdges(clip, 0.f, 0.05f);
  NormalisePeak(clip, -3.f);
  return clip;
}

}  // namespace soundgen
