/*
 * Turns scene JSON into detached object trees and writes live objects back as JSON. Loading takes
 * two passes: Builder first creates every object and component and queues their JSON, then fills
 * in the fields once the whole tree exists, so a reference may name an object that comes later in
 * the document. References are text paths, resolved against the roots being built or against the
 * template store. The first error stops the load and is reported with the label, the JSON path and
 * what was expected there.
 */
#include "platform/engine/SceneFile.h"

#include <map>

#include "platform/engine/ReflectionJson.h"
#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/ObjectTree.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"

namespace {

// Field data waiting for the second pass. `source` points into the parsed document, so that
// document must stay alive and unchanged until LoadAllFields has run.
struct PendingFields {
  Component* component;
  const Json* source;
  std::string jsonPath;
};

// Resolves "A/B/C[:Type]" against the roots being built, and "template:NAME/..." against
// the template store.
class PathRefs final : public RefContext {
 public:
  explicit PathRefs(const std::vector<std::unique_ptr<GameObject>>& roots) : roots_(roots) {}

  Json Encode(const Object* target) override;
  bool Decode(const Json& value, Object*& out, std::string& error) override;

 private:
  const std::vector<std::unique_ptr<GameObject>>& roots_;
};

// Walks one name per level, so "A/B" looks for A among the roots and then B among A's children.
// The first object with a matching name wins at each level and the search never backs up: with two
// siblings named A, only the first one's children are searched.
GameObject* FindPath(const std::vector<std::unique_ptr<GameObject>>& roots, const std::string& path) {
  const std::vector<std::unique_ptr<GameObject>>* level = &roots;
  GameObject* found = nullptr;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    const std::string name = path.substr(start, slash - start);
    found = nullptr;
    for (const auto& o : *level) {
      if (o->name == name) {
        found = o.get();
        break;
      }
    }
    if (!found) return nullptr;
    level = &found->children();
    start = slash + 1;
  }
  return found;
}

// Without a type the reference means the object itself; otherwise the first component with that
// exact type name is taken, or null when there is none.
Object* PickComponent(GameObject* obj, const std::string& type) {
  if (type.empty()) return obj;
  for (const auto& c : obj->components()) {
    if (type == c->TypeName()) return c.get();
  }
  return nullptr;
}

// Splits "path:Type" into the path and the component type (empty when none is named).
void SplitType(std::string& path, std::string& type) {
  // The prefix "template:" is 9 characters long and holds a colon itself, so the search starts
  // behind it. "template:Card/Icon:Image" becomes the path "template:Card/Icon" and the type
  // "Image".
  const size_t searchFrom = SceneFile::IsTemplateReference(path) ? 9 : 0;
  if (auto colon = path.find(':', searchFrom); colon != std::string::npos) {
    type = path.substr(colon + 1);
    path = path.substr(0, colon);
  }
}

// Follows `inner` one name at a time from `root`, which is not itself part of the path. A name
// that is not found makes `cur` null, which ends the loop and is returned.
GameObject* FindBelow(GameObject* root, const std::string& inner) {
  GameObject* cur = root;
  size_t start = 0;
  while (cur && start <= inner.size()) {
    size_t slash = inner.find('/', start);
    if (slash == std::string::npos) slash = inner.size();
    Transform* t = cur->transform()->Find(inner.substr(start, slash - start));
    cur = t ? t->gameObject() : nullptr;
    start = slash + 1;
  }
  return cur;
}

// Shared last step of both kinds of reference. A null `obj` is allowed and means the path led
// nowhere, so callers can pass a lookup result straight in.
bool PickOrFail(GameObject* obj, const std::string& path, const std::string& type, Object*& out, std::string& error) {
  if (!obj) {
    error = "a reference to an existing object (nothing is at \"" + path + "\")";
    return false;
  }
  out = PickComponent(obj, type);
  if (!out) {
    error = "a component " + type + " on \"" + path + "\"";
    return false;
  }
  return true;
}

bool PathRefs::Decode(const Json& value, Object*& out, std::string& error) {
  if (!value.is_string()) {
    error = "a reference: an object path string or null";
    return false;
  }
  const std::string text = value.get<std::string>();
  if (SceneFile::IsTemplateReference(text)) return SceneFile::DecodeTemplateReference(text, out, error);
  std::string path = text, type;
  SplitType(path, type);
  return PickOrFail(FindPath(roots_, path), path, type, out, error);
}

Json PathRefs::Encode(const Object* target) { return SceneFile::EncodeReference(target); }

// Holds the state of one load: the label for messages, the first error and the queue of pending
// fields. Call BuildObject for every root before LoadAllFields, because fields are resolved
// against the complete set.
class Builder {
 public:
  explicit Builder(std::string label) : label_(std::move(label)) {}

  bool BuildObject(const Json& j, const std::string& path, std::unique_ptr<GameObject>& out, int depth = 1);
  bool LoadAllFields(const std::vector<std::unique_ptr<GameObject>>& roots);
  std::string error;

 private:
  bool Fail(const std::string& path, const std::string& expected) {
    error = label_ + ": " + (path.empty() ? "/" : path) + ": expected " + expected;
    return false;
  }
  std::string label_;
  std::vector<PendingFields> pending_;
};

// Checks and creates one object, then its components, then its children by recursion. On failure
// `out` may already hold a partly built object, which the caller must drop. A root has depth 1,
// its children 2, and so on; the limit bounds the recursion.
bool Builder::BuildObject(const Json& j, const std::string& path, std::unique_ptr<GameObject>& out, int depth) {
  if (!j.is_object()) return Fail(path, "an object");
  if (depth > SceneFile::kMaxDepth) {
    return Fail(path, "at most " + std::to_string(SceneFile::kMaxDepth) + " levels of objects (children of children...)");
  }
  static const char* kKeys[] = {"name", "active", "rect", "transform", "components", "children", "dontDestroyOnLoad"};
  // A misspelled key fails the load instead of being silently ignored.
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* k : kKeys) known = known || it.key() == k;
    if (!known) return Fail(path + "/" + it.key(), "one of the object keys (name, active, rect, transform, components, children, dontDestroyOnLoad)");
  }
  if (!j.contains("name") || !j["name"].is_string()) return Fail(path + "/name", "a string");
  bool rect = false;
  if (j.contains("rect")) {
    if (!j["rect"].is_boolean()) return Fail(path + "/rect", "true or false");
    rect = j["rect"].get<bool>();
  }
  out = ObjectTree::MakeDetached(j["name"].get<std::string>(), rect);
  if (j.contains("active")) {
    if (!j["active"].is_boolean()) return Fail(path + "/active", "true or false");
    ObjectTree::SetActiveFlag(*out, j["active"].get<bool>());  // not live yet: no lifecycle calls
  }
  if (j.contains("dontDestroyOnLoad") && !j["dontDestroyOnLoad"].is_boolean()) {
    return Fail(path + "/dontDestroyOnLoad", "true or false");
  }
  // Only queued here, since its fields may refer to objects not built yet. The pointer to the
  // transform stays valid because later moves transfer the owning pointer, not the object.
  if (j.contains("transform")) pending_.push_back({out->transform(), &j["transform"], path + "/transform"});
  if (j.contains("components")) {
    const Json& comps = j["components"];
    if (!comps.is_array()) return Fail(path + "/components", "an array");
    for (size_t i = 0; i < comps.size(); ++i) {
      const std::string cpath = path + "/components/" + std::to_string(i);
      const Json& cj = comps[i];
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
        return Fail(cpath + "/type", "a component type name");
      }
      const std::string type = cj["type"].get<std::string>();
      auto comp = ComponentRegistry::Create(type);
      if (!comp) return Fail(cpath + "/type", "a known component type (no component is named \"" + type + "\")");
      if (cj.contains("enabled")) {
        if (!cj["enabled"].is_boolean()) return Fail(cpath + "/enabled", "true or false");
        // Not live: no lifecycle runs while the flag is set.
        if (!cj["enabled"].get<bool>()) comp->SetEnabled(false);
      }
      Component* raw = out->AddComponent(std::move(comp));
      pending_.push_back({raw, &cj, cpath});
    }
  }
  if (j.contains("children")) {
    const Json& kids = j["children"];
    if (!kids.is_array()) return Fail(path + "/children", "an array");
    for (size_t i = 0; i < kids.size(); ++i) {
      std::unique_ptr<GameObject> child;
      if (!BuildObject(kids[i], path + "/children/" + std::to_string(i), child, depth + 1)) return false;
      // The child's whole subtree is complete before it is attached, and children are attached in
      // document order.
      ObjectTree::AttachDetachedChild(std::move(child), *out);
    }
  }
  return true;
}

// Second pass, in the order the entries were queued. Each component visits its own fields, and a
// bad value or leftover key stops the pass with a path such as "/objects/0/components/1/speed".
bool Builder::LoadAllFields(const std::vector<std::unique_ptr<GameObject>>& roots) {
  PathRefs refs(roots);
  for (const auto& p : pending_) {
    LoadVisitor v(*p.source, refs);
    p.component->Fields(v);
    if (!v.ok()) return Fail(p.jsonPath + "/" + v.errorField(), v.error());
    // "type" and "enabled" were already used by BuildObject, so they don't count as unknown
    // fields.
    if (auto unknown = v.UnknownKey({"type", "enabled"}); !unknown.empty()) {
      return Fail(p.jsonPath + "/" + unknown, std::string("a field of ") + p.component->TypeName() +
                                                  " (it has no field \"" + unknown + "\")");
    }
  }
  return true;
}

// Recurses to the topmost parent first, so names come out from root to leaf, joined by slashes.
void AppendPath(const GameObject& obj, std::string& out) {
  if (obj.parentObject()) {
    AppendPath(*obj.parentObject(), out);
    out += "/";
  }
  out += obj.name;
}

}  // namespace

namespace SceneFile {

// A text shorter than the prefix simply compares unequal, so no length check is needed.
bool IsTemplateReference(const std::string& text) { return text.compare(0, 9, "template:") == 0; }

bool DecodeTemplateReference(const std::string& text, Object*& out, std::string& error) {
  std::string path = text, type;
  SplitType(path, type);
  // For "template:Card/Icon:Image" the rest is "Card/Icon" and the template name "Card", which
  // leaves "Icon" to be found below it. With no slash the name is the whole rest, and the
  // template's root object is the target.
  const std::string rest = path.substr(9);
  const std::string name = rest.substr(0, rest.find('/'));
  std::string why;
  GameObject* obj = Templates::Get(name, &why);
  if (!obj) {
    error = "a reference to an existing template (\"" + name + "\": " + why + ")";
    return false;
  }
  if (rest.size() > name.size()) obj = FindBelow(obj, rest.substr(name.size() + 1));
  return PickOrFail(obj, rest, type, out, error);
}

// The inverse of decoding: an object becomes its path, a component that path plus ":" and its type
// name. A null target matches neither cast and becomes JSON null.
Json EncodeReference(const Object* target) {
  if (auto* go = dynamic_cast<const GameObject*>(target)) return PathOf(*go);
  if (auto* c = dynamic_cast<const Component*>(target)) return PathOf(*c->gameObject()) + ":" + c->TypeName();
  return nullptr;
}

// Builds all roots before loading any field. On failure the roots are cleared, which also destroys
// what was built, so a caller never receives a half-loaded scene.
LoadResult ParseJson(const Json& doc, const std::string& label) {
  LoadResult result;
  Builder b(label);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    result.error = label + ": /objects: expected an array of objects";
    return result;
  }
  const Json& objects = doc["objects"];
  for (size_t i = 0; i < objects.size(); ++i) {
    std::unique_ptr<GameObject> root;
    if (!b.BuildObject(objects[i], "/objects/" + std::to_string(i), root)) {
      result.error = b.error;
      result.roots.clear();
      return result;
    }
    // Kept at the same index as its root. BuildObject has already checked that the value is a
    // boolean, as value() would throw on another type. The flag is read for roots only; on
    // children it is checked but has no effect.
    result.persistent.push_back(objects[i].value("dontDestroyOnLoad", false));
    result.roots.push_back(std::move(root));
  }
  if (!b.LoadAllFields(result.roots)) {
    result.error = b.error;
    result.roots.clear();
    result.persistent.clear();
  }
  return result;
}

LoadResult Parse(const std::string& text, const std::string& label) {
  Json doc;
  std::string why;
  if (!JsonText::Parse(text, doc, why)) {
    LoadResult r;
    r.error = label + ": /: expected " + why;
    return r;
  }
  return ParseJson(doc, label);
}

LoadResult LoadFile(const std::string& path) {
  std::string why;
  auto text = Assets::ReadText(path, &why);
  if (!text) {
    LoadResult r;
    r.error = path + ": /: expected a readable file (" + why + ")";
    return r;
  }
  return Parse(*text, path);
}

// Template objects get the "template:" prefix, so that decoding searches the template store rather
// than the roots of a scene.
std::string PathOf(const GameObject& obj) {
  std::string out;
  AppendPath(obj, out);
  if (obj.scene() == SceneManager::TemplateStore()) out = "template:" + out;
  return out;
}

Json DumpObject(const GameObject& obj) {
  // Saving only encodes references, and encoding never looks at the roots, so an empty list is
  // enough.
  std::vector<std::unique_ptr<GameObject>> none;
  PathRefs refs(none);
  Json j;
  j["name"] = obj.name;
  j["active"] = obj.activeSelf();
  Json comps = Json::array();
  for (const auto& c : obj.components()) {
    SaveVisitor v(refs);
    c->Fields(v);
    Json cj = v.result;
    // Written after the fields, so these two keys hold the component's real type and state even if
    // a field has the same name.
    cj["type"] = c->TypeName();
    cj["enabled"] = c->enabled();
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  Json kids = Json::array();
  for (const auto& child : obj.children()) kids.push_back(DumpObject(*child));
  j["children"] = std::move(kids);
  return j;
}

// Dumps the roots in scene order under "objects", the key ParseJson reads; each root brings its
// whole subtree along.
Json Dump(const Scene& scene) {
  Json j;
  j["name"] = scene.name();
  Json objects = Json::array();
  for (const auto& root : scene.roots()) objects.push_back(DumpObject(*root));
  j["objects"] = std::move(objects);
  return j;
}

}  // namespace SceneFile
