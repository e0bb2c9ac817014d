/*
 * Copies an object tree in two passes. The first builds the new objects and components, filling a
 * map from source ids to copies and a list of source and copy pairs. The second moves each pair's
 * fields across by saving them to JSON and loading that back. The split matters because a field
 * may refer to an object further down the tree, which must exist before the reference can be
 * decoded. Attaching and waking come last, so code that runs on waking finds the fields already
 * loaded.
 */
#include "platform/engine/ObjectCopy.h"

#include <unordered_map>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectTree.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ReflectionJson.h"
#include "platform/engine/SceneManager.h"

namespace {

// References inside a copy: encoded as instance ids, decoded through the original→copy map;
// targets outside the copied tree stay as they were.
class CopyRefs final : public RefContext {
 public:
  std::unordered_map<std::uint64_t, Object*> copyOf;
  std::unordered_map<std::uint64_t, Object*> original;

  Json Encode(const Object* target) override {
    // Kept so that Decode can hand back the very same pointer for a target outside the tree, which
    // copyOf does not hold.
    original[target->Id()] = const_cast<Object*>(target);
    return Json{{"$id", target->Id()}};
  }
  bool Decode(const Json& value, Object*& out, std::string& error) override {
    const auto id = value.at("$id").get<std::uint64_t>();
    // The copies must be searched first: Encode records targets inside the tree too, so looking in
    // original first would tie the copy to its source.
    if (auto it = copyOf.find(id); it != copyOf.end()) {
      out = it->second;
      return true;
    }
    if (auto it = original.find(id); it != original.end()) {
      out = it->second;
      return true;
    }
    error = "a reference that was encoded in this copy";
    return false;
  }
};

struct CopyPair {
  Component* from;
  Component* to;
};

std::unique_ptr<GameObject> CloneStructure(const GameObject& src, CopyRefs& refs, std::vector<CopyPair>& pairs) {
  const bool rect = dynamic_cast<RectTransform*>(src.transform()) != nullptr;
  auto dst = ObjectTree::MakeDetached(src.name, rect);
  ObjectTree::SetActiveFlag(*dst, src.activeSelf());
  refs.copyOf[src.Id()] = dst.get();
  refs.copyOf[src.transform()->Id()] = dst->transform();
  pairs.push_back({src.transform(), dst->transform()});
  for (const auto& c : src.components()) {
    // MakeDetached has already made the transform and its pair is queued above.
    if (c.get() == static_cast<Component*>(src.transform())) continue;
    auto made = ComponentRegistry::Create(c->TypeName());
    if (!made) {
      Log::Error(std::string("Can't copy a component that is not registered: ") + c->TypeName());
      continue;
    }
    if (!c->enabled()) made->SetEnabled(false);
    Component* raw = dst->AddComponent(std::move(made));  // detached: no lifecycle yet
    refs.copyOf[c->Id()] = raw;
    pairs.push_back({c.get(), raw});
  }
  for (const auto& child : src.children()) {
    ObjectTree::AttachDetachedChild(CloneStructure(*child, refs, pairs), *dst);
  }
  return dst;
}

}  // namespace

GameObject* MakeCopy(const GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original) return nullptr;
  CopyRefs refs;
  std::vector<CopyPair> pairs;
  auto copy = CloneStructure(*original, refs, pairs);
  for (const auto& p : pairs) {
    SaveVisitor save(refs);
    p.from->Fields(save);
    LoadVisitor load(save.result, refs);
    p.to->Fields(load);
    // Loading stops at the first field that fails, so the later fields of that component keep
    // their defaults while the other pairs are still copied.
    if (!load.ok()) Log::Error(std::string("Copying ") + p.from->TypeName() + "." + load.errorField() + ": " + load.error());
  }
  GameObject* raw = copy.get();
  const Vector3 worldPos = original->transform()->position();
  const Quaternion worldRot = original->transform()->rotation();
  ObjectTree::Attach(std::move(copy), parent ? parent->gameObject() : nullptr,
                     parent ? nullptr : SceneManager::GetActiveScene());
  // The loaded fields are local values, so under a new parent they give a different world pose;
  // this puts the source's position and rotation back. Scale is left as copied.
  if (worldPositionStays) {
    raw->transform()->SetPosition(worldPos);
    raw->transform()->SetRotation(worldRot);
  }
  // Waking can destroy the object, so from here on the result is read through the Ref and not
  // through raw.
  Ref<GameObject> made(raw);
  Lifecycle::Refresh(*raw);
  return made.Get();  // null when the copy removed itself as it woke
}
