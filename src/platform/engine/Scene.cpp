#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Object.h"

Scene::Scene(std::string name, bool loaded) : name_(std::move(name)), loaded_(loaded) {}

Scene::~Scene() { DestroyAllRoots(); }

void Scene::Activate() {
  loaded_ = true;
  // A root's wake-up may destroy it or move it to the surviving scene; the next root is
  // then at the same place.
  for (size_t i = 0; i < roots_.size();) {
    Ref<GameObject> root(roots_[i].get());
    Lifecycle::Refresh(*root);
    if (i < roots_.size() && roots_[i].get() == root.Get()) ++i;
  }
}

void Scene::DestroyAllRoots() {
  while (!roots_.empty()) Lifecycle::DestroyNow(roots_.back().get());
}
