#pragma once
// The device's language: SDL's preferred locales, unless `--lang` overrides it. Only the
// language part counts ("ru" of "ru_RU"); any tag other than "ru" reads as not Russian.
#include <string>

namespace SystemLanguage {
std::string Code();  // lower-case language code, e.g. "ru" or "en"; "en" when nothing is known
bool IsRussian();
void Override(const std::string& code);  // empty: back to the system's
}  // namespace SystemLanguage
