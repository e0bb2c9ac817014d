/*
 * Finds templates by name, reading a file on the first Get and keeping its root in the template
 * store scene through Add. Reading one file can ask for further templates, so Get may be entered
 * again before it returns; the Loading stack turns a circular reference into an error instead of
 * endless reading.
 */
#include "platform/engine/Templates.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectTree.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneManager.h"

namespace {
// An entry can outlast its object, so users of the table test the Ref as well as the key.
std::map<std::string, Ref<GameObject>>& Table() {
  static std::map<std::string, Ref<GameObject>> table;
  return table;
}

// The templates whose files are being read, outermost first: a template that refers to
// itself, directly or through others, would be read for ever.
std::vector<std::string>& Loading() {
  static std::vector<std::string> loading;
  return loading;
}

// With A and B being read and A asked for again, this gives "A" -> "B" -> "A".
std::string Chain(const std::string& again) {
  std::string text;
  for (const std::string& name : Loading()) text += "\"" + name + "\" -> ";
  return text + "\"" + again + "\"";
}

SceneFile::LoadResult ReadTemplateFile(const std::string& name) {
  Loading().push_back(name);
  SceneFile::LoadResult r = SceneFile::LoadFile(Assets::Path("templates/" + name + ".json").string());
  Loading().pop_back();
  return r;
}
}  // namespace

namespace Templates {

GameObject* Add(const std::string& name, std::unique_ptr<GameObject> root) {
  // The replaced tree is destroyed at once, so raw pointers to it from an earlier Get or Add
  // become invalid.
  if (auto it = Table().find(name); it != Table().end() && it->second) Object::DestroyNow(it->second.Get());
  GameObject* raw = root.get();
  root->name = name;  // references write "template:NAME/..." with this name
  ObjectTree::Attach(std::move(root), nullptr, SceneManager::TemplateStore());
  Table()[name] = Ref<GameObject>(raw);
  return raw;
}

GameObject* Get(const std::string& name, std::string* error) {
  // A name whose object is gone falls through and is read from its file again.
  if (auto it = Table().find(name); it != Table().end() && it->second) return it->second.Get();
  if (name.empty() || name.find("..") != std::string::npos || name.find('\\') != std::string::npos) {
    const std::string msg = "bad template name \"" + name + "\"";
    Log::Error(msg);
    if (error) *error = msg;
    return nullptr;
  }
  if (std::find(Loading().begin(), Loading().end(), name) != Loading().end()) {
    // Not logged here: the file that holds the reference reports it with its path.
    if (error) *error = "it refers back to itself: " + Chain(name);
    return nullptr;
  }
  SceneFile::LoadResult r = ReadTemplateFile(name);
  // Turned into an error here because the front() below needs a root to exist.
  if (r.ok() && r.roots.size() != 1) {
    r.error = "templates/" + name + ".json: /objects: expected exactly one root object";
  }
  if (!r.ok()) {
    Log::Error(r.error);
    if (error) *error = r.error;
    return nullptr;
  }
  return Add(name, std::move(r.roots.front()));
}

void Clear() {
  for (auto& [name, ref] : Table()) {
    if (ref) Object::DestroyNow(ref.Get());
  }
  Table().clear();
}

}  // namespace Templates
