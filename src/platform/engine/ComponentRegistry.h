#pragma once
// Component classes by their scene-file names. Each class registers itself once:
//
//     GLASSFUL_REGISTER_COMPONENT(Image)
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Component;

namespace ComponentRegistry {
using Factory = std::function<std::unique_ptr<Component>()>;
bool Register(const std::string& name, Factory factory);
std::unique_ptr<Component> Create(const std::string& name);  // null for an unknown name
bool Has(const std::string& name);
std::vector<std::string> Names();
}  // namespace ComponentRegistry

#define GLASSFUL_REGISTER_COMPONENT(Class)                                                  \
  [[maybe_unused]] static const bool kRegistered_##Class =                                  \
      ComponentRegistry::Register(Class::StaticTypeName(), [] { return std::make_unique<Class>(); });
