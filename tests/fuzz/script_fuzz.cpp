// Scripts: any text is parsed or refused by line, and every command that parses is run, with
// the real commands of a run, on the game screen.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Accelerometer.h"
#include "platform/input/Script.h"
#include "platform/run/Options.h"
#include "platform/run/RunHooks.h"
#include "platform/runtime/ScriptCommands.h"

namespace {

void Prepare() {
  static const bool prepared = [] {
    Log::SetLevel(LogLevel::Off);
    Script::ClearCommands();
    ScriptCommands::RegisterBuiltIns();
    RunHooks::RunSetup(Options{});
    return true;
  }();
  (void)prepared;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Prepare();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto commands = Script::Parse(text, "fuzz.txt", error);
  if (!commands) return 0;
  // The game screen is loaded for each input and dropped after it, as a run does: a scene
  // left loaded would be destroyed after the sound registry at the process's exit.
  SceneManager::LoadScene("Main");
  Script::Player player(std::move(*commands));
  // Every command runs, however far away its time: one frame after each.
  for (int frame = 0; frame < 64 && !player.Finished(); ++frame) {
    player.Advance(1e300);
    Engine::Frame(1.f / 60.f);
  }
  Engine::Reset();
  Application::ResetQuit();
  Accelerometer::Reset();
  return 0;
}
