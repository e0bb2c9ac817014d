#pragma once
// Scenes by name. Loading replaces the game scene (objects that survive scene loads stay);
// a load asked for during a frame happens at the end of that frame, so nobody is destroyed
// under a running call. A background load reports progress up to 0.9 and waits there until
// its activation is allowed.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class Scene;
class GameObject;

struct SceneLoading {
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  bool failed = false;
};

class SceneManager {
 public:
  static Scene* GetActiveScene();       // the game scene (an empty untitled one before any load)
  static Scene* PersistentScene();      // "persistent"
  static Scene* TemplateStore();        // holds templates; not loaded, no name
  static std::array<Scene*, 2> LoadedScenes();  // the game scene, then the surviving one

  // Loads assets/scenes/NAME.json. Returns false (logged) when the file is missing or bad;
  // the current scene then stays.
  static bool LoadScene(const std::string& name);
  static std::shared_ptr<SceneLoading> LoadSceneAsync(const std::string& name);
  // An empty scene made in code, replacing the game scene now.
  static Scene* CreateScene(const std::string& name);

  // The scene folder (default: the assets' "scenes").
  static void SetSceneFolder(std::filesystem::path folder);
  static std::filesystem::path ScenePath(const std::string& name);

  // The main loop: inside a frame loads wait for its end.
  static void BeginFrame();
  static void EndFrame();  // runs what waited, advances background loads
  static bool InFrame();

  // Tests: destroy every scene and template, forget every pending load.
  static void Reset();

};
