#include "platform/device/SystemLanguage.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

std::optional<std::string>& OverrideValue() {
  static std::optional<std::string> value;
  return value;
}

std::string Normalise(std::string code) {
  code = code.substr(0, code.find_first_of("_-.@"));
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
  return code;
}

std::string FromSystem() {
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string first = locales[0].language ? locales[0].language : "";
    SDL_free(locales);
    if (!first.empty()) return Normalise(first);
  }
  return "en";
}

}  // namespace

namespace SystemLanguage {

std::string Code() {
  if (OverrideValue()) return *OverrideValue();
  static const std::string system = FromSystem();
  return system;
}

bool IsRussian() { return Code() == "ru"; }

void Override(const std::string& code) {
  if (code.empty()) {
    OverrideValue().reset();
  } else {
    OverrideValue() = Normalise(code);
  }
}

}  // namespace SystemLanguage
