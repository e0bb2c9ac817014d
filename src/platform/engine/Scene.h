#pragma once
// A scene: a named set of root objects. Loaded scenes run their objects' lifecycle; the
// template store is a scene with no name that never does.
#include <memory>
#include <string>
#include <vector>

class GameObject;

class Scene {
 public:
  Scene(std::string name, bool loaded);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  // Objects of a loaded scene are live: they get their lifecycle calls.
  bool isLoaded() const { return loaded_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // Makes the scene live: active roots wake and enable.
  void Activate();
  // Destroys every root now (disable and destroy calls run).
  void DestroyAllRoots();

 private:
  friend class GameObject;
  friend class Transform;
  friend class ObjectTree;
  std::string name_;
  bool loaded_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};
