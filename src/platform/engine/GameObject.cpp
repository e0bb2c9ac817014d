/*
 * Builds, moves and tears down the nodes of the scene tree. Creation makes a detached object with
 * its transform, hands it to the parent's or scene's list, which then owns it, and only then calls
 * Lifecycle::Refresh to bring it to life. The raw pointers returned here therefore last only as
 * long as the tree keeps the object.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectTree.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

std::unique_ptr<GameObject> ObjectTree::MakeDetached(const std::string& name, bool rect) {
  std::unique_ptr<GameObject> obj(new GameObject());
  obj->name = name;
  std::unique_ptr<Component> t;
  if (rect) {
    t = std::make_unique<RectTransform>();
  } else {
    t = std::make_unique<Transform>();
  }
  // The transform skips AddComponent, so it wakes with the object's first live Refresh.
  obj->transform_ = static_cast<Transform*>(t.get());
  t->gameObject_ = obj.get();
  obj->components_.push_back(std::move(t));
  return obj;
}

// The object must currently be attached, since the search counts on finding it. Its scene_ keeps
// the old value until Attach sets a new one.
std::unique_ptr<GameObject> ObjectTree::Detach(GameObject& obj) {
  auto& list = obj.parent_ ? obj.parent_->children_ : obj.scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &obj; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  obj.parent_ = nullptr;
  return owned;
}

// A parent overrides the scene argument. Among three siblings, index 1 makes the object second,
// while -1 or 7 puts it last.
void ObjectTree::Attach(std::unique_ptr<GameObject> obj, GameObject* parent, Scene* scene, int index) {
  GameObject* raw = obj.get();
  if (parent) scene = parent->scene_;
  auto& list = parent ? parent->children_ : scene->roots_;
  if (index < 0 || static_cast<size_t>(index) > list.size()) index = static_cast<int>(list.size());
  list.insert(list.begin() + index, std::move(obj));
  raw->parent_ = parent;
  raw->SetSceneRecursive(scene);
}

// The parent may itself still be detached with a null scene; attaching it later passes the scene
// down the whole subtree.
void ObjectTree::AttachDetachedChild(std::unique_ptr<GameObject> child, GameObject& parent) {
  child->parent_ = &parent;
  child->SetSceneRecursive(parent.scene_);
  parent.children_.push_back(std::move(child));
}

void ObjectTree::SetActiveFlag(GameObject& obj, bool active) { obj.activeSelf_ = active; }

GameObject* GameObject::Create(const std::string& name, Scene* scene, bool rect) {
  if (!scene) scene = SceneManager::GetActiveScene();
  auto obj = ObjectTree::MakeDetached(name, rect);
  GameObject* raw = obj.get();
  ObjectTree::Attach(std::move(obj), nullptr, scene);
  Lifecycle::Refresh(*raw);
  return raw;
}

GameObject* GameObject::CreateChild(const std::string& name, Transform* parent) {
  if (!parent) return Create(name);
  const bool rect = dynamic_cast<RectTransform*>(parent) != nullptr;
  auto obj = ObjectTree::MakeDetached(name, rect);
  GameObject* raw = obj.get();
  ObjectTree::Attach(std::move(obj), parent->gameObject(), nullptr);
  Lifecycle::Refresh(*raw);
  return raw;
}

// Components are popped from the back: with transform, A and B, the order is B, A, transform.
GameObject::~GameObject() {
  // Children go first, then components (the transform last), so nobody sees a half object.
  children_.clear();
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  Lifecycle::Refresh(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  // Taken before Attach, because the raw pointer would dangle if Awake destroyed the component at
  // once.
  Ref<Component> added(raw);
  Lifecycle::Attach(*raw);
  return added.Get();  // null when its Awake destroyed it
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

GameObject* GameObject::Find(const std::string& name) {
  for (Scene* scene : SceneManager::LoadedScenes()) {
    if (GameObject* found = scene ? FindActiveIn(scene->roots_, name) : nullptr) return found;
  }
  return nullptr;
}

// Searches depth first, so a match deep under the first sibling wins over the second sibling
// itself.
GameObject* GameObject::FindActiveIn(const std::vector<std::unique_ptr<GameObject>>& level, const std::string& name) {
  for (const auto& obj : level) {
    if (!obj->activeInHierarchy_) continue;  // an inactive object hides its children too
    if (obj->name == name) return obj.get();
    if (GameObject* found = FindActiveIn(obj->children_, name)) return found;
  }
  return nullptr;
}

void GameObject::KeepAcrossScenes(GameObject* obj) {
  if (!obj) return;
  if (obj->parent_) {
    Log::Warning("KeepAcrossScenes works on root objects only: \"" + obj->name + "\"");
    return;
  }
  Scene* persistent = SceneManager::PersistentScene();
  // Moving it again would only push it to the end of the root list.
  if (obj->scene_ == persistent) return;
  auto owned = ObjectTree::Detach(*obj);
  // No Refresh follows, so the move itself causes no wake, enable or disable calls.
  ObjectTree::Attach(std::move(owned), nullptr, persistent);
}
