#pragma once
// Ownership moves inside the scene tree: taking an object out of its parent or scene, and
// putting it back somewhere else. Engine-internal.
#include <memory>
#include <string>

class GameObject;
class Scene;

class ObjectTree {
 public:
  // Removes `obj` from its parent's children or its scene's roots and hands over ownership.
  static std::unique_ptr<GameObject> Detach(GameObject& obj);
  // Inserts as a child of `parent` (or a root of `scene` when parent is null) at `index`
  // (-1: last). Does not run lifecycle calls.
  static void Attach(std::unique_ptr<GameObject> obj, GameObject* parent, Scene* scene, int index = -1);
  // Adds a child to an object that is still being built (no scene, no lifecycle).
  static void AttachDetachedChild(std::unique_ptr<GameObject> child, GameObject& parent);
  // Sets the active flag of an object that is not live, without lifecycle calls.
  static void SetActiveFlag(GameObject& obj, bool active);
  // A bare object with a transform of the given kind, owned by nobody yet.
  static std::unique_ptr<GameObject> MakeDetached(const std::string& name, bool rect);
};
