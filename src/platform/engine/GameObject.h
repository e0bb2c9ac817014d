#pragma once
// A node of the scene tree: a name, an active flag, a transform and components. A game
// object owns its children; a scene owns its roots.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class Scene;
class Transform;

class GameObject final : public Object {
 public:
  // A new object at the root of the active scene (or of `scene`). With `rect` it gets a
  // RectTransform instead of a plain Transform.
  static GameObject* Create(const std::string& name, Scene* scene = nullptr, bool rect = false);
  // A new object as the last child of `parent`; it takes a RectTransform when the parent has one.
  static GameObject* CreateChild(const std::string& name, Transform* parent);
  ~GameObject() override;

  std::string name;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  // Adds and, on a live object, wakes and enables it; null when its Awake destroyed it.
  template <class T>
  T* AddComponent();
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Children in sibling order.
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* parentObject() const { return parent_; }

  // The first active object named `name` in the loaded scenes (lookup order), or null.
  static GameObject* Find(const std::string& name);

  // Moves a root object to the scene that survives scene loads.
  static void KeepAcrossScenes(GameObject* obj);

 private:
  friend class Transform;
  friend class Scene;
  friend class Lifecycle;
  friend class ObjectTree;
  GameObject() = default;

  void SetSceneRecursive(Scene* scene);
  static GameObject* FindActiveIn(const std::vector<std::unique_ptr<GameObject>>& level, const std::string& name);

  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;  // the transform first
  std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if constexpr (std::is_final_v<T>) {
      // Nothing derives from a final class: the exact type is the only match, and far
      // cheaper to ask than a cast.
      const Component& component = *c;
      if (typeid(component) == typeid(T)) return static_cast<T*>(c.get());
    } else if (auto* t = dynamic_cast<T*>(c.get())) {
      return t;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : children_) {
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (const auto& child : children_) {
    for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  }
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
