#pragma once
// The device's language: SDL's preferred locales, unless `--lang` overrides it. Only the
// language part counts ("ru" of "ru_RU"); any tag other than "ru" reads as not Russian.
//
// Texts choose their language when they are used, so the system's answer is asked for at
// each use. Asking SDL is not free, so the answer is kept until SDL reports that the user
// changed the locale (SDL_LOCALECHANGED, which the window host passes to HandleEvent).
#include <string>

union SDL_Event;

namespace SystemLanguage {
std::string Code();  // lower-case language code, e.g. "ru" or "en"; "en" when nothing is known
bool IsRussian();
void Override(const std::string& code);  // empty: back to the system's
// The system's locale changed: the next use asks SDL again.
void LocaleChanged();
// Passes an SDL event on; true when it was a locale change.
bool HandleEvent(const SDL_Event& event);
}  // namespace SystemLanguage
