/*
 * Turns numbers into text by working on decimal digits instead of binary arithmetic. Format deals
 * with NaN and infinities, ParseFormat reads the pattern, ShortestDigits splits the value into
 * digits and a point position, and Layout rounds those digits and pads them. A pattern that isn't
 * recognised goes to ShortestFloat, which lays out the same digits without rounding them.
 */
#include "platform/engine/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/engine/NumberText.h"

namespace TextFormat {
namespace {

// A finite number as significant digits: value = 0.d1 d2 ... dn x 10^point. Zero has no digits.
struct Decimal {
  bool negative = false;
  char digits[40] = {};
  int count = 0;
  // 75.25 is held as digits 7525 with point 2, and 0.05 as digit 5 with point -1.
  int point = 0;

  // Positions outside the stored digits read as '0', so callers can pad on either side without
  // range checks.
  char DigitAt(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }
};

// Reads the shortest scientific form, such as "-7.525e+01" or "1e-07".
template <typename Float>
Decimal ShortestDigits(Float value) {
  char text[64];
  const char* const resultEnd = NumberText::WriteShortestScientific(text, value);
  Decimal d;
  const char* p = text;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; p < resultEnd && *p != 'e'; ++p) {
    if (*p != '.') d.digits[d.count++] = *p;
  }
  int exponent = 0;
  if (p < resultEnd) {  // at the 'e'; from_chars takes a '-' but no '+'
    const char* start = p + 1 < resultEnd && p[1] == '+' ? p + 2 : p + 1;
    std::from_chars(start, resultEnd, exponent);
  }
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;  // only zero has trailing zeros here
  // The scientific form has one digit before its point and Decimal has none, hence the 1:
  // "-7.525e+01" gives point 2.
  d.point = d.count > 0 ? exponent + 1 : 0;
  return d;
}

// Rounds half away from zero to `decimals` places after the point.
void RoundToDecimals(Decimal& d, int decimals) {
  // How many stored digits survive. 1.005 to two places has point 1, so keep is 3 and the fourth
  // digit, 5, rounds 100 up to 101.
  const int keep = d.point + decimals;
  if (keep >= d.count) return;
  // The first dropped place lies before the first digit, so it is a zero: 0.004 to one place has
  // keep -1 and becomes zero.
  if (keep < 0) {
    d.count = 0;
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.count = keep;
  if (!up) return;
  int i = keep - 1;
  while (i >= 0 && d.digits[i] == '9') --i;
  if (i < 0) {  // 9.99 -> 10.0: all carried out, one digit more before the point
    d.digits[0] = '1';
    d.count = 1;
    ++d.point;
    return;
  }
  ++d.digits[i];
  // Nines that carried are cut off and read back as zeros: 1.996 to two places keeps just the
  // digit 2 and prints as "2.00".
  d.count = i + 1;
}

struct Pattern {
  bool known = false;
  int minIntegerDigits = 1;
  int decimals = 0;
};

Pattern ParseFormat(std::string_view format) {
  if (format.empty()) return {};
  if (format[0] == 'F' || format[0] == 'f') {
    if (format.size() == 1) return {true, 1, 2};
    int decimals = 0;
    const auto end = format.data() + format.size();
    const auto [ptr, ec] = std::from_chars(format.data() + 1, end, decimals);
    // The size limit stops at two digits, so "F100" is unknown, as are "F-1" and "F2x".
    if (ec != std::errc() || ptr != end || format.size() > 3 || decimals < 0) return {};
    return {true, 1, decimals};
  }
  if (format.find_first_not_of("#0") != std::string_view::npos) return {};
  const size_t firstZero = format.find('0');
  // Counts from the first '0' to the end: "#00" forces two digits, "###" none.
  return {true, firstZero == std::string_view::npos ? 0 : static_cast<int>(format.size() - firstZero), 0};
}

bool NonFinite(double value, std::string& out) {
  if (std::isnan(value)) {
    out = "NaN";
  } else if (std::isinf(value)) {
    out = value < 0 ? "-Infinity" : "Infinity";
  } else {
    return false;
  }
  return true;
}

std::string Layout(Decimal d, const Pattern& pattern) {
  RoundToDecimals(d, pattern.decimals);
  std::string out;
  // Tested after rounding, so -0.4 with "0" has no digits left and prints "0".
  if (d.negative && d.count > 0) out.push_back('-');
  const int integerDigits = d.count > 0 ? std::max(d.point, 0) : 0;
  for (int i = integerDigits; i < pattern.minIntegerDigits; ++i) out.push_back('0');
  for (int i = 0; i < integerDigits; ++i) out.push_back(d.DigitAt(i));
  if (pattern.decimals > 0) {
    out.push_back('.');
    // A negative point reads leading zeros: 0.05 with "F2" asks for digits -1 and 0 and gets "05".
    for (int i = 0; i < pattern.decimals; ++i) out.push_back(d.count > 0 ? d.DigitAt(d.point + i) : '0');
  }
  return out;
}

template <typename Float>
std::string Format(Float value, std::string_view format) {
  std::string out;
  if (NonFinite(value, out)) return out;
  const Pattern pattern = ParseFormat(format);
  if (!pattern.known) return ShortestFloat(static_cast<float>(value));
  return Layout(ShortestDigits(value), pattern);
}

void AppendExponent(std::string& out, int exponent) {
  out.push_back('E');
  out.push_back(exponent < 0 ? '-' : '+');
  const std::string digits = std::to_string(std::abs(exponent));
  if (digits.size() < 2) out.push_back('0');
  out += digits;
}

}  // namespace

std::string FormatNumber(double value, std::string_view format) { return Format(value, format); }
std::string FormatNumber(float value, std::string_view format) { return Format(value, format); }

std::string ShortestFloat(float value) {
  std::string out;
  if (NonFinite(value, out)) return out;
  const Decimal d = ShortestDigits(value);
  if (d.count == 0) return "0";
  if (d.negative) out.push_back('-');
  // point is one more than the scientific exponent, so -3 still means 0.0001 and is written
  // plainly, while 0.00001 has -4 and becomes "1E-05". At the upper end 1e8 has point 9 and stays
  // plain; 1e9 has 10 and becomes "1E+09".
  const bool scientific = d.point > std::max(d.count, 9) || d.point < -3;
  if (scientific) {
    out.push_back(d.digits[0]);
    if (d.count > 1) {
      out.push_back('.');
      out.append(d.digits + 1, d.count - 1);
    }
    AppendExponent(out, d.point - 1);
    return out;
  }
  if (d.point <= 0) {
    out += "0.";
    out.append(-d.point, '0');
    out.append(d.digits, d.count);
    return out;
  }
  // Runs to the larger of the two so that 100, stored as digit 1 with point 3, gets its zeros. A
  // whole number ends before i reaches point and so gets no '.'.
  for (int i = 0; i < std::max(d.point, d.count); ++i) {
    if (i == d.point) out.push_back('.');
    out.push_back(d.DigitAt(i));
  }
  return out;
}

}  // namespace TextFormat
