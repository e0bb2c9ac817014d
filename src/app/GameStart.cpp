/*
 * Turns the --drink flag into a start on the game screen. While statics initialise, it registers
 * the flag's parser, a first-scene choice, a scene check and a scene-ready hook. The parser stores
 * the index in the options' RunOptions, where -1 means no request, and the other callbacks read it
 * from there. The check and the hook both go through DrinkRefusal, so they apply the same range
 * rule.
 */
#include "app/GameStart.h"

#include "app/AppLinks.h"
#include "app/Main.h"
#include "platform/engine/Log.h"
#include "platform/run/RunFlags.h"
#include "platform/run/RunHooks.h"
#include "progress/DataAsset.h"
#include "progress/Setting.h"
#include "progress/Stats.h"

namespace GameStart {

std::string FirstScene(const Options& options) {
  return options.Part<RunOptions>().drink >= 0 ? kGameScene : kFirstScene;
}

std::string DrinkRefusal(const Options& options) {
  const int drink = options.Part<RunOptions>().drink;
  const Stats* stats = Stats::Inst();
  if (drink < 0 || !Setting::Inst() || !stats) return "";
  if (!stats->stats) {
    // Its load error is in the log already.
    return "--drink: the catalogue did not load, so there is no drink " + std::to_string(drink);
  }
  const size_t count = stats->stats->drinks.size();
  // An empty catalogue needs its own message: count is unsigned, so count - 1 below would wrap to
  // a huge number.
  if (count == 0) return "--drink: the catalogue holds no drinks, so there is no drink " + std::to_string(drink);
  // The cast relies on the early return for negative values. With 12 drinks, 11 passes and 12 is
  // refused as "(0 to 11)".
  if (static_cast<size_t>(drink) >= count) {
    return "--drink: there are " + std::to_string(count) + " drinks (0 to " + std::to_string(count - 1) + "), not " +
           std::to_string(drink);
  }
  return "";
}

void ChooseDrink(const Options& options) {
  const int drink = options.Part<RunOptions>().drink;
  if (drink < 0) return;
  Setting* setting = Setting::Inst();
  if (!setting || !Stats::Inst()) {
    Log::Warning("--drink: the scene holds no Setting and Stats");
    return;
  }
  if (const std::string refusal = DrinkRefusal(options); !refusal.empty()) {
    Log::Error(refusal);
    return;
  }
  setting->choose = drink;
}

}  // namespace GameStart

namespace {

bool Drink(Options& o, const std::string& v, const std::string&, std::string& e) {
  int& drink = o.Part<GameStart::RunOptions>().drink;
  if (RunFlags::WholeNumber(v, drink) && drink >= 0) return true;
  e = "--drink: expected a drink index (0 or more), got \"" + v + "\"";
  return false;
}

[[maybe_unused]] const bool kRegistered = [] {
  RunFlags::Add({"--drink", "N", "open drink N directly", 1500, Drink});
  RunHooks::SetFirstScene(GameStart::FirstScene);
  RunHooks::AddSceneCheck([](const Options& options, std::string& why) {
    why = GameStart::DrinkRefusal(options);
    return why.empty();
  });
  RunHooks::Hooks hooks;
  hooks.sceneReady = GameStart::ChooseDrink;
  hooks.reset = [] {
    // Both are static state that would otherwise outlive a reset.
    Main::instance = nullptr;
    DataAssets<AppLinks>::ClearCache();
  };
  return RunHooks::Add(std::move(hooks));
}();

}  // namespace
