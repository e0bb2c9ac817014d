/*
 * Maps component names to factories in a sorted table, so Names comes back in key order and
 * registering a name twice keeps the later factory.
 */
#include "platform/engine/ComponentRegistry.h"

#include <map>

#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"

namespace {
// Built on first call, because registrations run during static initialisation, when a map at
// namespace scope might not be constructed yet.
std::map<std::string, ComponentRegistry::Factory>& Table() {
  static std::map<std::string, ComponentRegistry::Factory> table;
  return table;
}
}  // namespace

namespace ComponentRegistry {
bool Register(const std::string& name, Factory factory) {
  Table()[name] = std::move(factory);
  return true;
}
std::unique_ptr<Component> Create(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second();
}
bool Has(const std::string& name) { return Table().count(name) != 0; }
std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Table()) out.push_back(k);
  return out;
}
}  // namespace ComponentRegistry

GLASSFUL_REGISTER_COMPONENT(Transform)
GLASSFUL_REGISTER_COMPONENT(RectTransform)
