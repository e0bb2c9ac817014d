#pragma once
// The translation table: message codes with a Russian and an English text. Texts are chosen
// at the moment of use from the device's language: Russian on Russian devices, English on
// every other.
#include <array>
#include <string>
#include <vector>

struct Trans {
  std::string code;
  std::array<std::string, 2> val;  // 0: Russian, 1: English
};

class LanguageController {
 public:
  // The row's text in the device's language; the code itself when no row has it.
  static std::string GetString(const std::string& s);
  static const std::vector<Trans>& translations();
};
