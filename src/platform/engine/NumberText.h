#pragma once
// Decimal numbers read and written the same way on every platform the game builds for.
// The C++ library of the browser build has no floating-point std::from_chars or to_chars, so
// the option, script and picture-size readers go through these instead, on the desktop too.
#include <cstddef>
#include <string_view>

namespace NumberText {

// Reads a decimal number at the start of `text`: an optional '-', digits with an optional
// point ("12", "0.5", ".5", "5."), and an optional exponent ("1e3", "2E-4"). No leading
// spaces, '+', hexadecimal, "inf" or "nan". Returns how many characters it took, 0 when
// `text` does not start with a number or the number is too large for a double; the value is
// rounded to the nearest double.
std::size_t ReadDouble(std::string_view text, double& out);

// The whole of `text` is one number, as ReadDouble reads it.
bool ParseDouble(std::string_view text, double& out);

// The shortest scientific form that reads back as exactly `value` ("-7.525e+01", "1e-07",
// "0e+00"), as std::to_chars(..., std::chars_format::scientific) writes it. `value` must be
// finite. Writes at most 32 characters and returns the end.
char* WriteShortestScientific(char* out, double value);
char* WriteShortestScientific(char* out, float value);

}  // namespace NumberText
