// soundgen: writes every sound clip of the game as a 16-bit PCM WAV file (44100 Hz) into the
// folder given on the command line, normally the build's assets/sound. Nothing here reads a
// file or depends on the clock: every clip comes out the same on every build.
//
// Clip           | Ch | Loops | What it is
// ---------------|----|-------|-------------------------------------------------------------
// music          | 2  | yes   | 12 s, 80 bpm: pad Cmaj7-Am7-Fmaj7-G6, bass, e-piano melody, echo
// click          | 1  | no    | the common tap: a short, clean high tick
// back           | 1  | no    | a game-screen toggle turning off: the tap a fifth lower
// Back           | 1  | no    | a settings switch turned off: a light tap, then a duller one
// popupOpen      | 1  | no    | a panel sliding in: rising tone with a rising whoosh
// popupClose     | 1  | no    | a panel sliding out: falling tone with a falling whoosh
// error          | 1  | no    | the toast's warning: two soft falling reed notes
// nice           | 1  | no    | the hidden reward: rising bell arpeggio C-E-G-C with sparkle
// pour_out       | 1  | yes   | the drink running out of the tipped glass: low stream, glugs
// swallow        | 1  | yes   | gulps: low resonant pitch-dropping blips, 75 ms of silence first
// fizz           | 1  | yes   | bubbles bursting: sparse crisp crackle over a faint hiss
// pour_0         | 1  | yes   | water filling the glass: clear, bright stream of fine bubbles
// pour_1         | 1  | yes   | cola: like water, a little darker, fizzing as it lands
// pour_2         | 1  | yes   | orange juice: thicker, duller, fewer and larger bubbles
// pour_3         | 1  | yes   | milk: the softest and roundest stream
// pour_4         | 1  | yes   | lemonade: bright stream with fizz
// pour_5         | 1  | yes   | tea: like water, warmer
// pour_6         | 1  | yes   | coffee: darker than tea
// pour_7         | 1  | yes   | mineral water: the brightest, most sparkling stream
// drop_in_water  | 1  | no    | a piece plunging into the drink: plop, spray, droplets
// drop_ice_0..2  | 1  | no    | ice on glass: inharmonic clink and a small rattle, each pitched apart
// drop_fruit_0..1| 1  | no    | fruit landing: a soft low thud with a little squelch
//
// The drinks' pour clips follow the catalogue order: the catalogue names pour_<index>.
// Every clip peaks at -3 dBFS, except the music at -6 dBFS so that it stays behind the effects.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ClipNames.h"
#include "Synth.h"
#include "WavWriter.h"

namespace {

using soundgen::Clip;

struct Maker {
  std::string name;
  std::function<Clip()> make;
};

std::vector<Maker> AllMakers() {
  std::vector<Maker> makers = {
      {"music", soundgen::MakeMusic},
      {"click", soundgen::MakeClick},
      {"back", soundgen::MakeBack},
      {"Back", soundgen::MakeSwitchOff},
      {"popupOpen", soundgen::MakePopupOpen},
      {"popupClose", soundgen::MakePopupClose},
      {"error", soundgen::MakeError},
      {"nice", soundgen::MakeNice},
      {"pour_out", soundgen::MakePourOut},
      {"swallow", soundgen::MakeSwallow},
      {"fizz", soundgen::MakeFizz},
      {"drop_in_water", soundgen::MakeSplash},
  };
  for (int drink = 0; drink < soundgen::kDrinkCount; ++drink) {
    makers.push_back({"pour_" + std::to_string(drink), [drink] { return soundgen::MakeDrinkPour(drink); }});
  }
  for (int v = 0; v < 3; ++v) {
    makers.push_back({"drop_ice_" + std::to_string(v), [v] { return soundgen::MakeIceClink(v); }});
  }
  for (int v = 0; v < 2; ++v) {
    makers.push_back({"drop_fruit_" + std::to_string(v), [v] { return soundgen::MakeFruitThud(v); }});
  }
  return makers;
}

const Maker* FindMaker(const std::vector<Maker>& makers, std::string_view name) {
  for (const Maker& maker : makers) {
    if (maker.name == name) return &maker;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(outDir, error);
  if (error) {
    std::fprintf(stderr, "soundgen: cannot create %s: %s\n", outDir.c_str(), error.message().c_str());
    return 1;
  }
  const std::vector<Maker> makers = AllMakers();
  // The shared name list is the contract with the game and the tests: every name needs a maker.
  for (const soundgen::ClipName& clip : soundgen::kClipNames) {
    const Maker* maker = FindMaker(makers, clip.name);
    if (maker == nullptr) {
      std::fprintf(stderr, "soundgen: no maker for clip '%.*s'\n", static_cast<int>(clip.name.size()),
                   clip.name.data());
      return 1;
    }
    const std::filesystem::path file = outDir / (maker->name + ".wav");
    if (!soundgen::WriteWav(file, maker->make())) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  std::printf("soundgen: wrote %zu clips to %s\n", soundgen::kClipNames.size(), outDir.c_str());
  return 0;
}
