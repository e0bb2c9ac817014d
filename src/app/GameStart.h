#pragma once
// How a run of the game starts: on the start screen's scene, or, with --drink N, on the game
// screen with drink N chosen before the first frame. A run that names its own scene (--scene)
// still gets the drink chosen when that scene holds the progress objects.
#include <string>

#include "platform/run/Options.h"

namespace GameStart {

inline constexpr const char* kFirstScene = "Menu";  // the start screen
inline constexpr const char* kGameScene = "Main";   // the glass

// The game's flags (--drink).
struct RunOptions {
  int drink = -1;  // opens this drink directly
};

// The scene a run opens when no --scene names one.
std::string FirstScene(const Options& options);
// Why the scene cannot open the drink --drink names (one line naming the flag and the drinks
// there are), or empty when it can or nothing was asked. A scene without the progress objects
// has nothing to open a drink in, and is not refused.
std::string DrinkRefusal(const Options& options);
// With --drink N: drink N becomes the chosen one, when the scene's catalogue has it (a run that
// asked for a drink the catalogue cannot give was stopped before this).
void ChooseDrink(const Options& options);

}  // namespace GameStart
