#include "platform/engine/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace NumberText {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// How long the decimal number at the start of `text` is, by the grammar above; 0 if none.
std::size_t NumberLength(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  const std::size_t integerEnd = SkipDigits(text, at);
  std::size_t end = integerEnd;
  bool anyDigit = integerEnd > at;
  if (end < text.size() && text[end] == '.') {
    const std::size_t fractionEnd = SkipDigits(text, end + 1);
    anyDigit = anyDigit || fractionEnd > end + 1;
    end = fractionEnd;
  }
  if (!anyDigit) return 0;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+')) ++exponent;
    const std::size_t exponentEnd = SkipDigits(text, exponent);
    if (exponentEnd > exponent) end = exponentEnd;  // "1e" is the number 1 followed by an "e"
  }
  return end;
}

// strtod rounds correctly on both C libraries the game is built with; it is only given text
// the grammar above already accepted, in a buffer of its own (the input need not end in NUL).
// The decimal point is the C locale's: the game never changes LC_NUMERIC.
bool Convert(std::string_view number, double& out) {
  char small[64];
  std::string large;
  const char* text = small;
  if (number.size() < sizeof small) {
    std::memcpy(small, number.data(), number.size());
    small[number.size()] = '\0';
  } else {
    large.assign(number);
    text = large.c_str();
  }
  const double value = std::strtod(text, nullptr);
  if (std::isinf(value)) return false;
  out = value;
  return true;
}

template <typename Float>
bool ReadsBackAs(const char* text, Float value) {
  if constexpr (sizeof(Float) == sizeof(float)) {
    return std::strtof(text, nullptr) == value;
  } else {
    return std::strtod(text, nullptr) == value;
  }
}

// printf's "%.Ne" is correctly rounded, so the first precision whose text reads back is the
// shortest form, and of the forms that long it is the one nearest the value, as to_chars'.
template <typename Float>
char* Shortest(char* out, Float value) {
  char text[48];
  constexpr int kMostDigits = sizeof(Float) == sizeof(float) ? 9 : 17;
  for (int digits = 1; digits <= kMostDigits; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    if (ReadsBackAs(text, value)) break;
  }
  // printf writes at least two exponent digits, as to_chars does. The text has no trailing
  // zeros: a form ending in 0 would have read back one digit shorter.
  const std::size_t length = std::strlen(text);
  std::memcpy(out, text, length);
  return out + length;
}

}  // namespace

std::size_t ReadDouble(std::string_view text, double& out) {
  const std::size_t length = NumberLength(text);
  if (length == 0 || !Convert(text.substr(0, length), out)) return 0;
  return length;
}

bool ParseDouble(std::string_view text, double& out) {
  double value = 0;
  if (text.empty() || ReadDouble(text, value) != text.size()) return false;
  out = value;
  return true;
}

char* WriteShortestScientific(char* out, double value) { return Shortest(out, value); }
char* WriteShortestScientific(char* out, float value) { return Shortest(out, value); }

}  // namespace NumberText
