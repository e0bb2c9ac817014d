#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Lifecycle.h"

Scene::Scene(std::string name, bool loaded) : name_(std::move(name)), loaded_(loaded) {}

Scene::~Scene() { DestroyAllRoots(); }

void Scene::Activate() {
  loaded_ = true;
  for (size_t i = 0; i < roots_.size(); ++i) Lifecycle::Refresh(*roots_[i]);
}

void Scene::DestroyAllRoots() {
  while (!roots_.empty()) Lifecycle::DestroyNow(roots_.back().get());
}
