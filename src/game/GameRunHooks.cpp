// The game screen's part of a `glassful` run: the script command "spawn N" drops piece N
// into the glass as its fruit button would.
#include <charconv>
#include <string>

#include "game/GameMode.h"
#include "kit/services/MsgBase.h"
#include "platform/engine/Log.h"
#include "platform/input/Script.h"
#include "platform/run/RunHooks.h"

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

[[maybe_unused]] const bool kRegistered = RunHooks::Add({.setup = RegisterSpawn});

}  // namespace
