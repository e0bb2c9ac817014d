/*
 * Translates between JSON and an enumeration's integer by searching the list of names that
 * GLASSFUL_NAMED_ENUM passes to both directions. The first matching entry wins.
 */
#include "platform/engine/ReflectionJson.h"
#include "platform/ui/NamedEnumCodec.h"

namespace NamedEnum {

bool Load(const JsonIn& in, int& out, std::initializer_list<EnumName> names, std::string& error) {
  const Json& j = in.json;
  std::string choices;
  for (const EnumName& n : names) {
    if (j.is_string() && j.get<std::string>() == n.name) {
      out = n.value;
      return true;
    }
    if (j.is_number_integer() && j.get<long long>() == n.value) {
      out = n.value;
      return true;
    }
    choices += (choices.empty() ? "\"" : ", \"") + std::string(n.name) + "\" (" + std::to_string(n.value) + ")";
  }
  // Reached only when no entry matched, so `choices` lists them all, as in: one of "Simple" (0),
  // "Sliced" (1). `out` is left untouched.
  error = "one of " + choices;
  return false;
}

void Save(JsonOut& out, int value, std::initializer_list<EnumName> names) {
  for (const EnumName& n : names) {
    if (n.value == value) {
      out.json = n.name;
      return;
    }
  }
  // A value without a name is written as its bare number.
  out.json = value;
}

}  // namespace NamedEnum
