#pragma once
// The names of every sound clip the game plays, shared by the generator and its tests.
// Standard library only: the tests include this header by a relative path.
#include <array>
#include <string_view>

namespace soundgen {

inline constexpr int kSampleRate = 44100;

struct ClipName {
  std::string_view name;  // file name without ".wav" in the asset folder "sound"
  bool loops;             // the game plays it looping, so its end must run into its start
};

// The drinks' own filling sounds, one per catalogue drink, in catalogue order.
inline constexpr int kDrinkCount = 8;

inline constexpr auto kClipNames = std::to_array<ClipName>({
    {"music", true},
    {"click", false},
    {"back", false},
    {"Back", false},
    {"popupOpen", false},
    {"popupClose", false},
    {"error", false},
    {"nice", false},
    {"pour_out", true},
    {"swallow", true},
    {"fizz", true},
    {"pour_0", true},
    {"pour_1", true},
    {"pour_2", true},
    {"pour_3", true},
    {"pour_4", true},
    {"pour_5", true},
    {"pour_6", true},
    {"pour_7", true},
    {"drop_in_water", false},
    {"drop_ice_0", false},
    {"drop_ice_1", false},
    {"drop_ice_2", false},
    {"drop_fruit_0", false},
    {"drop_fruit_1", false},
});

}  // namespace soundgen
