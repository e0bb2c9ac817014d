#pragma once
// Scene files may name an enumeration's value ("Sliced") or give its number (1); dumps and
// copies write the name. Declare the names next to the enumeration:
//
//     GLASSFUL_NAMED_ENUM(Image::Type, {"Simple", 0}, {"Sliced", 1}, {"Filled", 3})
#include <initializer_list>
#include <string>

#include "platform/engine/Reflection.h"

struct EnumName {
  const char* name;
  int value;
};

namespace NamedEnum {
bool Load(const JsonIn& j, int& out, std::initializer_list<EnumName> names, std::string& error);
void Save(JsonOut& out, int value, std::initializer_list<EnumName> names);
}  // namespace NamedEnum

#define GLASSFUL_NAMED_ENUM(Type, ...)                                                    \
  template <>                                                                           \
  struct FieldCodec<Type> {                                                             \
    static void Save(const Type& v, JsonOut& out, RefContext&) {                        \
      NamedEnum::Save(out, static_cast<int>(v), {__VA_ARGS__});                         \
    }                                                                                   \
    static bool Load(const JsonIn& j, Type& v, RefContext&, std::string& error) {         \
      int raw = 0;                                                                      \
      if (!NamedEnum::Load(j, raw, {__VA_ARGS__}, error)) return false;                 \
      v = static_cast<Type>(raw);                                                       \
      return true;                                                                      \
    }                                                                                   \
  };
