#include "platform/runtime/Runner.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <optional>

#include "platform/engine/ReflectionJson.h"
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
#include "platform/prefs/DataDir.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RasterCache.h"
#include "platform/runtime/Host.h"
#include "platform/run/RunHooks.h"
#include "platform/runtime/ScriptCommands.h"

namespace {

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

// False, with the one line said (and shown in a message box when the run would have had a
// window), when another copy of the game plays on the same data folder.
bool LockDataFolder(const Options& options, std::unique_ptr<DataFolderLock>& lock) {
  if (!options.dataDir.empty()) Device::SetDataFolder(options.dataDir);
  const std::filesystem::path folder = Device::DataFolder();
  DataFolderLock::Outcome outcome;
  std::string why;
  lock = DataFolderLock::Acquire(folder, outcome, &why);
  if (outcome == DataFolderLock::Outcome::Taken) {
    const std::string message = "Glassful is already running on the data folder " + folder.string() +
                                "; close that copy first (only one copy can play on a folder at a time)";
    Log::Error(message);
    if (!options.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Glassful", message.c_str(), nullptr);
    return false;
  }
  if (outcome == DataFolderLock::Outcome::Unlockable) {
    Log::Warning("The data folder " + folder.string() + " cannot be locked (" + why +
                 "); another copy started on it would not be refused");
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

// However a run ends, nothing of it goes on in this process: its input hook refers to the
// run's own state.
struct RunEnd {
  RunEnd() = default;
  RunEnd(const RunEnd&) = delete;
  RunEnd& operator=(const RunEnd&) = delete;
  ~RunEnd() { RunHooks::StartOver(); }
};

}  // namespace

// Everything a run holds between its frames. The members end in the reverse order: the run's
// end (scenes and hooks) before the host goes, as the scenes' drawing may still hold its
// textures, and the raster cache (the window's icon is read through it) after it.
struct Runner::Session::State {
  std::unique_ptr<DataFolderLock> folderLock;  // first in, last out: held until the store has closed
  Options options;
  std::optional<Script::Player> script;
  long long frames = 0;
  std::optional<RasterCacheForRun> rasterCache;
  std::unique_ptr<Host> host;
  std::optional<RunEnd> end;
  double elapsed = 0;
  long long frame = 0;
};

namespace Runner {

std::unique_ptr<Session> Session::Start(const Options& options, int& exitCode) {
  Log::SetLevel(options.logLevel);
  RunHooks::StartOver();  // whatever an earlier run in this process (or a test) left behind
  std::unique_ptr<DataFolderLock> folderLock;
  if (!LockDataFolder(options, folderLock)) {
    exitCode = 2;
    return nullptr;
  }
  std::string assetsError;
  if (!Assets::Choose(options.assets, assetsError)) {
    Log::Error(assetsError);
    exitCode = 2;
    return nullptr;
  }
  Log::Debug("Assets: " + Assets::Root().string());
  if (options.seed) Random::InitState(*options.seed);
  SystemLanguage::Override(options.lang);

  ScriptCommands::RegisterBuiltIns();
  RunHooks::RunSetup(options);  // subsystems register their commands and flags' effects

  auto state = std::make_unique<State>();
  state->folderLock = std::move(folderLock);
  state->options = options;
  if (!options.script.empty()) {
    std::string error;
    auto commands = Script::LoadFile(options.script, error);
    if (!commands) {
      Log::Error(error);
      exitCode = 2;
      return nullptr;
    }
    state->script.emplace(std::move(*commands));
  }

  state->frames = options.frames;
  state->rasterCache.emplace(options);
  state->host = ChooseHost(options, state->frames);
  state->end.emplace();
  const bool headless = std::string(state->host->Name()) == "headless";
  Device::SetHeadless(headless);
  Accelerometer::Init(!headless);
  OpenPreferences(options);

  // Input comes first in every frame: device events, then what the script says is due.
  FrameLoop::AddHook(FramePhase::Input, [s = state.get()] {
    Input::BeginFrame();
    Accelerometer::Tick(Time::unscaledDeltaTime);
    s->elapsed += Time::unscaledDeltaTime;
    if (s->script) s->script->Advance(s->elapsed - Time::unscaledDeltaTime);
  }, -100);

  const std::string scene = !options.scene.empty() ? options.scene : RunHooks::FirstScene(options);
  if (scene.empty()) Log::Error("No scene to start in: name one with --scene");
  if (scene.empty() || !SceneManager::LoadScene(scene)) {
    exitCode = 1;
    return nullptr;
  }
  // The hooks see the number of frames this run will really have (a window that could not
  // open falls back to a few seconds headless).
  Options run = options;
  run.frames = state->frames;
  if (std::string why; !RunHooks::RunSceneChecks(run, why)) {
    Log::Error(why);
    exitCode = 2;
    return nullptr;
  }
  RunHooks::RunSceneReady(run);
  return std::unique_ptr<Session>(new Session(std::move(state)));
}

Session::Session(std::unique_ptr<State> state) : state_(std::move(state)) {}
Session::~Session() = default;

bool Session::Step() {
  State& s = *state_;
  if (s.frames >= 0 && s.frame >= s.frames) return false;
  if (!s.host->PumpEvents() || Application::QuitRequested()) return false;
  Engine::Frame(s.host->NextFrameDelta());
  RunHooks::RunAfterFrame(s.frame);
  s.host->Present();
  ++s.frame;
  return true;
}

long long Session::FramesDone() const { return state_->frame; }

int Session::Finish() {
  RunHooks::RunFinish(state_->options);
  int rc = 0;
  if (!state_->options.dumpScene.empty() && !WriteDump(state_->options.dumpScene)) rc = 1;
  state_.reset();
  return rc;
}

int Run(const Options& options) {
  int exitCode = 0;
  const std::unique_ptr<Session> session = Session::Start(options, exitCode);
  if (!session) return exitCode;
  while (session->Step()) {
  }
  return session->Finish();
}

}  // namespace Runner
