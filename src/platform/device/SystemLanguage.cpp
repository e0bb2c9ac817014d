/*
 * Answers with the override while one is set, otherwise with the system's language, which is
 * fetched on demand and kept until LocaleChanged drops it. Codes from both sources are cut and
 * lower-cased on the way in, so IsRussian can compare plainly.
 */
#include "platform/device/SystemLanguage.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

struct State {
  std::optional<std::string> override;
  std::optional<std::string> system;  // the system's answer until the locale changes
};

State& S() {
  static State s;
  return s;
}

std::string Normalise(std::string code) {
  // "ru_RU" is cut at 2 and gives "ru"; without a separator the whole code stays.
  code = code.substr(0, code.find_first_of("_-.@"));
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
  return code;
}

std::string FromSystem() {
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // Copied before the list is freed, since the string belongs to it.
    std::string first = locales[0].language ? locales[0].language : "";
    SDL_free(locales);
    if (!first.empty()) return Normalise(first);
  }
  return "en";
}

}  // namespace

namespace SystemLanguage {

std::string Code() {
  if (S().override) return *S().override;
  if (!S().system) S().system = FromSystem();
  return *S().system;
}

bool IsRussian() { return Code() == "ru"; }

void Override(const std::string& code) {
  if (code.empty()) {
    S().override.reset();
  } else {
    S().override = Normalise(code);
  }
}

void LocaleChanged() { S().system.reset(); }

bool HandleEvent(const SDL_Event& event) {
  if (event.type != SDL_LOCALECHANGED) return false;
  LocaleChanged();
  return true;
}

}  // namespace SystemLanguage
