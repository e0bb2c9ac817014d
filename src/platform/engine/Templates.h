#pragma once
// Templates: object trees that belong to no loaded scene, read from assets/templates/NAME.json
// (a file with one root object) on first use and kept for the whole run. Templates never run
// lifecycle calls; copies of them do.
#include <memory>
#include <string>

class GameObject;

namespace Templates {
// The template's root, or null with `error` filled (and logged) when the file is missing or bad.
GameObject* Get(const std::string& name, std::string* error = nullptr);
// Registers an object tree built in code as a template under `name` (replacing any).
GameObject* Add(const std::string& name, std::unique_ptr<GameObject> root);
void Clear();  // tests
}  // namespace Templates
