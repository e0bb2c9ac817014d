#pragma once
// Scene and template files (JSON):
//
//   { "objects": [ { "name": "Canvas", "active": true, "rect": true,
//                    "dontDestroyOnLoad": false,
//                    "transform": { "sizeDelta": [1080, 1920] },
//                    "components": [ { "type": "Image", "enabled": true, "color": [1, 0, 0, 1] } ],
//                    "children": [ ... ] } ] }
//
// A component's keys other than "type" and "enabled" are its reflected fields. References
// are written as the path of names from a root ("Canvas/Glass/liquidRect"), optionally
// with a component type after a colon ("Canvas/Glass:Image"), or as "template:NAME/path"
// for an object inside a template. A file that fails to load leaves nothing behind.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ReflectionJson.h"

class GameObject;
class Scene;

namespace SceneFile {

// How deep a file may nest objects. Far more than any screen needs, and few enough that the
// code walking the trees (activation, copies, dumps) never runs out of stack.
inline constexpr int kMaxDepth = 128;

struct LoadResult {
  std::vector<std::unique_ptr<GameObject>> roots;  // detached, not yet live
  std::vector<bool> persistent;                    // per root: dontDestroyOnLoad
  std::string error;                               // "file: /json/path: expected ..." when it failed
  bool ok() const { return error.empty(); }
};

// Builds the objects of a scene file's text. `label` names the file in messages.
LoadResult Parse(const std::string& text, const std::string& label);
LoadResult ParseJson(const Json& doc, const std::string& label);
LoadResult LoadFile(const std::string& path);

// A JSON tree of a scene for debugging: objects with their names, active flags, children and
// components with their fields.
Json Dump(const Scene& scene);
Json DumpObject(const GameObject& obj);

// References as scene and data files write them: "A/B[:Type]", "template:NAME/path[:Type]".
Json EncodeReference(const Object* target);
// Resolves "template:NAME[/path][:Type]"; false with `error` (what was expected) otherwise.
bool DecodeTemplateReference(const std::string& text, Object*& out, std::string& error);
bool IsTemplateReference(const std::string& text);

// The path of an object as references write it ("Canvas/Glass"), "template:NAME/..." inside
// a template.
std::string PathOf(const GameObject& obj);

}  // namespace SceneFile
