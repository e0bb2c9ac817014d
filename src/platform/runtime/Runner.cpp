#include "platform/runtime/Runner.h"

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <optional>

#include "platform/device/Device.h"
#include "platform/device/SystemLanguage.h"
#include "platform/engine/Application.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Accelerometer.h"
#include "platform/input/Input.h"
#include "platform/input/Script.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RasterCache.h"
#include "platform/runtime/Host.h"
#include "platform/runtime/RunHooks.h"
#include "platform/runtime/ScriptCommands.h"
#include "platform/rx/TimeScheduler.h"
#include "platform/tween/Tween.h"

namespace {

// The start screen's scene; a run that names a drink opens the game screen at once.
constexpr const char* kFirstScene = "Menu";
constexpr const char* kGameScene = "Main";
constexpr long long kFallbackFrames = 300;

bool WriteDump(const std::string& path) {
  Json out;
  out["scenes"] = Json::array();
  for (Scene* s : SceneManager::LoadedScenes()) out["scenes"].push_back(SceneFile::Dump(*s));
  std::ofstream f(path);
  f << out.dump(2) << "\n";
  if (!f) {
    Log::Error("Can't write the scene dump to " + path);
    return false;
  }
  return true;
}

void OpenPreferences(const Options& options) {
  if (!options.dataDir.empty()) Device::SetDataFolder(options.dataDir);
  Prefs::Open(Device::DataFolder() / kPreferenceFileName);
  if (options.reset) {
    Prefs::DeleteAll();
    Log::Info("Preferences reset");
  }
}

// Pictures rasterised in earlier runs are read back from the user's cache folder for the
// length of the run, unless the flag or GLASSFUL_RASTER_CACHE=off says not to. Behind it the
// rasters that came with the game's assets are read either way: they are what a first start
// after installing finds, and they hold exactly what rasterising would give.
struct RasterCacheForRun {
  explicit RasterCacheForRun(const Options& options) {
    const char* env = std::getenv("GLASSFUL_RASTER_CACHE");
    const bool off = !options.rasterCache || (env && std::string_view(env) == "off");
    render::RasterCache::SetFolder(off ? std::filesystem::path() : DefaultCacheDir() / "rasters");
    render::RasterCache::SetBundledFolder(Assets::Path(render::RasterCache::kBundledFolderName));
  }
  ~RasterCacheForRun() {
    render::RasterCache::SetFolder({});
    render::RasterCache::SetBundledFolder({});
  }
  RasterCacheForRun(const RasterCacheForRun&) = delete;
  RasterCacheForRun& operator=(const RasterCacheForRun&) = delete;
};

std::unique_ptr<Host> ChooseHost(const Options& options, long long& frames) {
  std::unique_ptr<Host> host;
  if (!options.headless) {
    host = CreateWindowHost();
    // Without a display a run that was meant for a window shows a few seconds headless and
    // ends, instead of spinning forever with nothing to see.
    if (!host && frames < 0) {
      frames = kFallbackFrames;
      Log::Info("Running " + std::to_string(frames) + " headless frames, then quitting");
    }
  }
  if (!host) host = CreateHeadlessHost();
  return host;
}

// The game's state as a fresh process has it, whatever an earlier run in this process (or a
// test) left behind: no scenes, routines, timers or tweens, the physics world and the tilt at
// rest, no frame hooks (subsystems add theirs again as they are used).
void StartOver() {
  Engine::Reset();
  rx::EndAllTimeSubscriptions();
  tween::KillAll();
  Physics2D::Reset();
  Accelerometer::Reset();
  FrameLoop::ClearHooks();
}

// However a run ends, nothing of it goes on in this process: its input hook refers to the
// run's own locals.
struct RunEnd {
  RunEnd() = default;
  RunEnd(const RunEnd&) = delete;
  RunEnd& operator=(const RunEnd&) = delete;
  ~RunEnd() {
    StartOver();
    Prefs::Close();
  }
};

}  // namespace

namespace Runner {

int Run(const Options& options) {
  Log::SetLevel(options.logLevel);
  StartOver();
  std::string assetsError;
  if (!Assets::Choose(options.assets, assetsError)) {
    Log::Error(assetsError);
    return 2;
  }
  Log::Debug("Assets: " + Assets::Root().string());
  if (options.seed) Random::InitState(*options.seed);
  Application::ResetQuit();
  SystemLanguage::Override(options.lang);

  Script::ClearCommands();
  ScriptCommands::RegisterBuiltIns();
  RunHooks::RunSetup(options);  // subsystems register their commands and flags' effects

  std::optional<Script::Player> script;
  if (!options.script.empty()) {
    std::string error;
    auto commands = Script::LoadFile(options.script, error);
    if (!commands) {
      Log::Error(error);
      return 2;
    }
    script.emplace(std::move(*commands));
  }

  long long frames = options.frames;
  const RasterCacheForRun rasterCache(options);  // the window's icon is read through it
  std::unique_ptr<Host> host = ChooseHost(options, frames);
  const RunEnd end;  // before the host goes: the scenes' drawing may still hold its textures
  const bool headless = std::string(host->Name()) == "headless";
  Device::SetHeadless(headless);
  Accelerometer::Init(!headless);
  OpenPreferences(options);

  // Input comes first in every frame: device events, then what the script says is due.
  double elapsed = 0;
  FrameLoop::AddHook(FramePhase::Input, [&] {
    Input::BeginFrame();
    Accelerometer::Tick(Time::unscaledDeltaTime);
    elapsed += Time::unscaledDeltaTime;
    if (script) script->Advance(elapsed - Time::unscaledDeltaTime);
  }, -100);

  const std::string scene = !options.scene.empty() ? options.scene : options.drink >= 0 ? kGameScene : kFirstScene;
  if (!SceneManager::LoadScene(scene)) return 1;
  // The hooks see the number of frames this run will really have (a window that could not
  // open falls back to a few seconds headless).
  Options run = options;
  run.frames = frames;
  RunHooks::RunSceneReady(run);

  for (long long frame = 0; frames < 0 || frame < frames; ++frame) {
    if (!host->PumpEvents() || Application::QuitRequested()) break;
    Engine::Frame(host->NextFrameDelta());
    RunHooks::RunAfterFrame(frame);
    host->Present();
  }
  RunHooks::RunFinish(options);

  int rc = 0;
  if (!options.dumpScene.empty() && !WriteDump(options.dumpScene)) rc = 1;
  return rc;
}

}  // namespace Runner
