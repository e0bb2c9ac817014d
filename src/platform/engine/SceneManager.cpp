/*
 * Holds the game scene, the scene of surviving objects and the template store in one static State,
 * and swaps the game scene when a load completes. A load outside a frame goes straight from
 * ReadScene to Install; one asked for inside a frame, or asynchronously, joins the background
 * queue. EndFrame moves the queued loads through their stages and installs at most one per call,
 * so queued loads finish only if the main loop keeps calling it.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectTree.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/Templates.h"

namespace {

struct BackgroundLoad {
  std::string name;
  std::shared_ptr<SceneLoading> op;
  // 0 is not yet read, 1 has its text, 2 is parsed or could not be read, 3 is built and waits to
  // switch, 4 has failed and is due for removal.
  int stage = 0;
  std::string text;
  SceneFile::LoadResult result;
};

struct State {
  std::unique_ptr<Scene> game = std::make_unique<Scene>("", true);
  std::unique_ptr<Scene> persistent = std::make_unique<Scene>("persistent", true);
  std::unique_ptr<Scene> templates = std::make_unique<Scene>("", false);
  std::vector<BackgroundLoad> background;
  std::filesystem::path sceneFolder;
  bool inFrame = false;
};

State& S() {
  static State s;
  return s;
}

// Replaces the game scene with freshly built roots.
void Install(const std::string& name, SceneFile::LoadResult result) {
  State& s = S();
  s.game->DestroyAllRoots();
  // Created with false and activated at the end, once all the new roots are attached.
  s.game = std::make_unique<Scene>(name, false);
  std::vector<Ref<GameObject>> survivors;  // one may remove another as it wakes
  for (size_t i = 0; i < result.roots.size(); ++i) {
    if (result.persistent[i]) {
      // The Ref has to be taken before the move below, which leaves roots[i] null.
      survivors.emplace_back(result.roots[i].get());
      ObjectTree::Attach(std::move(result.roots[i]), nullptr, s.persistent.get());
    } else {
      ObjectTree::Attach(std::move(result.roots[i]), nullptr, s.game.get());
    }
  }
  // The persistent scene is not replaced or activated here, so its newcomers are refreshed one by
  // one.
  for (const Ref<GameObject>& g : survivors) {
    if (g) Lifecycle::Refresh(*g);
  }
  s.game->Activate();
  Log::Debug("Scene loaded: " + name);
}

SceneFile::LoadResult ReadScene(const std::string& name) {
  // A name is a bare file name: "menus/Main" gives an error result here and no file is opened.
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find("..") != std::string::npos) {
    SceneFile::LoadResult r;
    r.error = "bad scene name \"" + name + "\"";
    return r;
  }
  return SceneFile::LoadFile(SceneManager::ScenePath(name).string());
}

}  // namespace

Scene* SceneManager::GetActiveScene() { return S().game.get(); }
Scene* SceneManager::PersistentScene() { return S().persistent.get(); }
Scene* SceneManager::TemplateStore() { return S().templates.get(); }
std::array<Scene*, 2> SceneManager::LoadedScenes() { return {S().game.get(), S().persistent.get()}; }

void SceneManager::SetSceneFolder(std::filesystem::path folder) { S().sceneFolder = std::move(folder); }

std::filesystem::path SceneManager::ScenePath(const std::string& name) {
  const auto& folder = S().sceneFolder;
  // The extension is joined to the name before the path is built, so "Main" becomes
  // scenes/Main.json in the default folder.
  return (folder.empty() ? Assets::Path("scenes") : folder) / (name + ".json");
}

bool SceneManager::LoadScene(const std::string& name) {
  SceneFile::LoadResult r = ReadScene(name);
  if (!r.ok()) {
    Log::Error(r.error);
    return false;
  }
  if (S().inFrame) {
    // Built now so errors are known at once; switched at the end of the frame.
    BackgroundLoad b;
    b.name = name;
    b.op = std::make_shared<SceneLoading>();
    // The roots are already built, so this load skips reading and parsing and can switch in the
    // coming EndFrame.
    b.stage = 3;
    b.result = std::move(r);
    b.op->progress = 0.9f;
    S().background.push_back(std::move(b));
    return true;
  }
  Install(name, std::move(r));
  return true;
}

std::shared_ptr<SceneLoading> SceneManager::LoadSceneAsync(const std::string& name) {
  BackgroundLoad b;
  b.name = name;
  b.op = std::make_shared<SceneLoading>();
  // Copied before the move, which empties b.op; the caller and the queue then share one
  // SceneLoading.
  auto op = b.op;
  S().background.push_back(std::move(b));
  return op;
}

Scene* SceneManager::CreateScene(const std::string& name) {
  Install(name, SceneFile::LoadResult{});
  return S().game.get();
}

void SceneManager::BeginFrame() { S().inFrame = true; }
bool SceneManager::InFrame() { return S().inFrame; }

void SceneManager::EndFrame() {
  State& s = S();
  s.inFrame = false;
  // One step per frame for each background load: read, parse and build, then wait for
  // activation. Only the first load that is ready switches in a frame.
  for (size_t i = 0; i < s.background.size(); ++i) {
    BackgroundLoad& b = s.background[i];
    if (b.stage == 0) {
      std::string why;
      auto text = Assets::ReadText(ScenePath(b.name), &why);
      if (!text) {
        b.result.error = ScenePath(b.name).string() + ": /: expected a readable file (" + why + ")";
        b.stage = 2;
      } else {
        b.text = std::move(*text);
        b.op->progress = 0.3f;
        b.stage = 1;
        // Parsing waits for the next EndFrame. A good file thus needs two calls: the first reads
        // it, the second parses it and may install it in the loop below.
        continue;
      }
    }
    if (b.stage == 1) {
      b.result = SceneFile::Parse(b.text, ScenePath(b.name).string());
      b.text.clear();
      b.stage = 2;
    }
    if (b.stage == 2) {
      if (!b.result.ok()) {
        Log::Error(b.result.error);
        b.op->failed = true;
        b.op->isDone = true;
        // Only marked here, because erasing would shift the indexes this loop is walking; the last
        // line of EndFrame removes it.
        b.stage = 4;
        continue;
      }
      b.op->progress = 0.9f;
      b.stage = 3;
      continue;
    }
  }
  for (size_t i = 0; i < s.background.size(); ++i) {
    BackgroundLoad& b = s.background[i];
    if (b.stage != 3 || !b.op->allowSceneActivation) continue;
    // Taken out of the queue before Install, which wakes objects: one that calls LoadSceneAsync
    // may grow the vector and leave b dangling.
    BackgroundLoad ready = std::move(b);
    s.background.erase(s.background.begin() + static_cast<long>(i));
    ready.op->progress = 1;
    ready.op->isDone = true;
    Install(ready.name, std::move(ready.result));
    break;
  }
  std::erase_if(s.background, [](const BackgroundLoad& b) { return b.stage == 4; });
}

void SceneManager::Reset() {
  State& s = S();
  s.background.clear();
  s.game->DestroyAllRoots();
  s.persistent->DestroyAllRoots();
  // Clears the name table along with the objects it refers to, before the store's remaining roots
  // are destroyed.
  Templates::Clear();
  s.templates->DestroyAllRoots();
  s.game = std::make_unique<Scene>("", true);
  Lifecycle::ForgetPendingDestroys();
}

