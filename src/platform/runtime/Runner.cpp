#include "platform/runtime/Runner.h"

#include <fstream>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneManager.h"
#include "platform/runtime/Backend.h"

namespace {

constexpr const char* kFirstScene = "Demo";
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

}  // namespace

namespace Runner {

int Run(const Options& options) {
  Log::SetLevel(options.logLevel);
  if (options.seed) Random::InitState(*options.seed);
  Application::ResetQuit();

  std::unique_ptr<Backend> backend;
  long long frames = options.frames;
  if (!options.headless) {
    backend = CreateWindowBackend();
    // Without a display a run that was meant for a window shows a few seconds headless and
    // ends, instead of spinning forever with nothing to see.
    if (!backend && frames < 0) {
      frames = kFallbackFrames;
      Log::Info("Running " + std::to_string(frames) + " headless frames, then quitting");
    }
  }
  if (!backend) backend = CreateHeadlessBackend();

  const std::string scene = options.scene.empty() ? kFirstScene : options.scene;
  if (!SceneManager::LoadScene(scene)) return 1;

  for (long long frame = 0; frames < 0 || frame < frames; ++frame) {
    if (!backend->PumpEvents() || Application::QuitRequested()) break;
    Engine::Frame(backend->NextFrameDelta());
    backend->Present();
  }

  int rc = 0;
  if (!options.dumpScene.empty() && !WriteDump(options.dumpScene)) rc = 1;
  Engine::Reset();
  return rc;
}

}  // namespace Runner
