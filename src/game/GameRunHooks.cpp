// The game screen's part of a `glassful` run: the script command "spawn N" drops piece N
// into the glass as its fruit button would, and --drink N chooses the drink on screen before
// the first frame.
#include <charconv>
#include <string>

#include "game/GameMode.h"
#include "kit/services/MsgBase.h"
#include "platform/engine/Log.h"
#include "platform/input/Script.h"
#include "platform/runtime/RunHooks.h"
#include "progress/Setting.h"
#include "progress/Stats.h"

namespace {

void RegisterSpawn(const Options&) {
  Script::Register("spawn", {"int", [](const ScriptCommand& command) {
                               GameMode* game = GameMode::Inst();
                               if (!game) {
                                 Log::Warning("spawn: the scene has no game screen");
                                 return;
                               }
                               const std::string& text = command.args.at(0);
                               int n = -1;
                               std::from_chars(text.data(), text.data() + text.size(), n);
                               // As a fruit button drops it: counted, limited, offering an ad.
                               MessageBus::Publish(MsgBase::Create(game, NokShareData::MSG_ADD_FRUIT, n));
                             }});
}

void ChooseDrink(const Options& options) {
  if (options.drink < 0) return;
  Setting* setting = Setting::Inst();
  const Stats* stats = Stats::Inst();
  if (!setting || !stats) {
    Log::Warning("--drink: the scene holds no Setting and Stats");
    return;
  }
  if (!stats->stats) {
    // Its load error is in the log already.
    Log::Error("--drink: the catalogue did not load, so there is no drink " + std::to_string(options.drink));
    return;
  }
  const size_t count = stats->stats->drinks.size();
  if (count == 0) {
    Log::Error("--drink: the catalogue holds no drinks, so there is no drink " + std::to_string(options.drink));
    return;
  }
  if (static_cast<size_t>(options.drink) >= count) {
    Log::Error("--drink: there are " + std::to_string(count) + " drinks (0 to " + std::to_string(count - 1) +
               "), not " + std::to_string(options.drink));
    return;
  }
  setting->choose = options.drink;
}

[[maybe_unused]] const bool kRegistered = RunHooks::Add({RegisterSpawn, ChooseDrink, nullptr, nullptr});

}  // namespace
