#include "platform/engine/Reflection.h"
#include "platform/ui/NamedEnumCodec.h"

namespace NamedEnum {

bool Load(const Json& j, int& out, std::initializer_list<EnumName> names, std::string& error) {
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
  error = "one of " + choices;
  return false;
}

Json Save(int value, std::initializer_list<EnumName> names) {
  for (const EnumName& n : names) {
    if (n.value == value) return n.name;
  }
  return value;
}

}  // namespace NamedEnum
