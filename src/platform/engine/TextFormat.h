#pragma once
// Numbers as the game shows them, in the .NET-style formats its texts are authored with:
//   "0"     rounded to a whole number, at least one digit          2.5 -> "3"
//   "00"    rounded to a whole number, at least two digits         5 -> "05", 100.4 -> "100"
//   "###"   rounded to a whole number, no forced digit             0 -> ""
//   (any run of '#' and '0': the digits from the first '0' on are forced)
//   "F"     fixed point with two decimals                          3.5 -> "3.50"
//   "F0".."F99"  fixed point with that many decimals (lower-case "f" too)
// Rounding is half away from zero (-2.5 -> "-3") and applies to the number's shortest decimal
// form, the digits the player would read, so 1.005 with "F" gives "1.01" even though the binary
// value lies a hair below. A value that rounds to zero never shows a minus sign. NaN and the
// infinities read "NaN", "Infinity" and "-Infinity". Any other format falls back to
// ShortestFloat.
#include <concepts>
#include <string>
#include <string_view>

namespace TextFormat {

std::string FormatNumber(double value, std::string_view format);
// Rounds the float's own shortest digits (0.45f with "F1" is "0.5", not the "0.4" that its
// widened double would give).
std::string FormatNumber(float value, std::string_view format);
template <std::integral T>
std::string FormatNumber(T value, std::string_view format) {
  return FormatNumber(static_cast<double>(value), format);
}

// The default text of a float: the fewest digits that read back as the same float, with no
// decimal point for whole numbers (3.5 -> "3.5", 1.0f -> "1", 0.1f -> "0.1"). Exponents follow
// .NET's general format: scientific when the decimal exponent is below -4 or the number needs
// more than max(its digit count, 9) places before the point, written "E", a sign and at least
// two digits (1e-7f -> "1E-07", 1.5e10f -> "1.5E+10", 0.0001f -> "0.0001", 1e8f ->
// "100000000"). Negative zero reads "0".
std::string ShortestFloat(float value);

}  // namespace TextFormat
