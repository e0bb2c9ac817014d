/*
 * Visits the objects of the loaded scenes, then those of the template store, each parent before
 * its children.
 */
#include "platform/engine/ObjectLookup.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace {
void Walk(GameObject& obj, const std::function<void(GameObject&)>& fn) {
  // The callback may destroy obj; the handle reveals that before its children are touched.
  Ref<GameObject> keep(&obj);
  fn(obj);
  if (!keep) return;
  // The size is read again on each step because callbacks may change the list.
  for (size_t i = 0; i < obj.children().size(); ++i) Walk(*obj.children()[i], fn);
}

void WalkScene(Scene* scene, const std::function<void(GameObject&)>& fn) {
  if (!scene) return;
  for (size_t i = 0; i < scene->roots().size(); ++i) Walk(*scene->roots()[i], fn);
}
}  // namespace

namespace ObjectLookup {

void ForEachObject(const std::function<void(GameObject&)>& fn) {
  for (Scene* s : SceneManager::LoadedScenes()) WalkScene(s, fn);
  WalkScene(SceneManager::TemplateStore(), fn);
}

bool BelongsToLoadedScene(const GameObject* obj) {
  return obj && obj->scene() && obj->scene()->isLoaded() && !obj->scene()->name().empty();
}

}  // namespace ObjectLookup
