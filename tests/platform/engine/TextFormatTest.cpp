/*
 * Pins down the text that numbers turn into, with tables of value, format and expected result.
 * FormatNumber handles whole-number patterns and fixed-point formats, and falls back to
 * ShortestFloat for formats it does not know. ShortestFloat gives the shortest digits that read
 * back as the same float, which the last test checks over many bit patterns.
 */
#include "platform/engine/TextFormat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

using TextFormat::FormatNumber;
using TextFormat::ShortestFloat;

struct NumberCase {
  double value;
  const char* format;
  const char* expected;
};

// A 0 in the pattern demands a digit, a # does not, and neither limits the length: 7 with "#00"
// gives "07", 100.4 with "00" gives "100". Under "###" a value that rounds to zero leaves nothing
// to write, so 0.4 gives an empty string.
TEST(TextFormatTest, WholeNumberFormats) {
  const NumberCase cases[] = {
      {0, "0", "0"},
      {75, "0", "75"},
      {2.5, "0", "3"},  // half away from zero, not to even
      {3.5, "0", "4"},
      {-2.5, "0", "-3"},
      {2.4999, "0", "2"},
      {0.5, "0", "1"},
      {-0.2, "0", "0"},  // never "-0"
      {-0.5, "0", "-1"},
      {9.5, "0", "10"},
      {999.5, "0", "1000"},
      {1e20, "0", "100000000000000000000"},
      {0, "00", "00"},
      {5, "00", "05"},
      {-5, "00", "-05"},
      {-0.4, "00", "00"},
      {59.999, "00", "60"},
      {100.4, "00", "100"},
      {9.5, "00", "10"},
      {0.0001, "00", "00"},
      {0, "###", ""},
      {0.4, "###", ""},
      {-0.4, "###", ""},
      {0.5, "###", "1"},
      {42.6, "###", "43"},
      {-42.6, "###", "-43"},
      {1234, "###", "1234"},
      {7, "000", "007"},
      {7, "#00", "07"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.value << " with \"" << c.format << "\"";
  }
}

// F alone means two decimals, and the letter's case does not matter. Rounding can carry through
// all digits, as when 9.999 becomes "10.00", and the sign is dropped when every digit left is
// zero.
TEST(TextFormatTest, FixedPointFormats) {
  const NumberCase cases[] = {
      {3.5, "F", "3.50"},
      {0, "F", "0.00"},
      {-3.5, "F", "-3.50"},
      {1.005, "F", "1.01"},  // rounds the digits as written, not the binary value just below
      {2.675, "F2", "2.68"},
      {0.125, "F2", "0.13"},
      {-0.125, "F2", "-0.13"},
      {-0.001, "F2", "0.00"},  // never "-0.00"
      {9.999, "F2", "10.00"},
      {0.004, "F2", "0.00"},
      {0.005, "F2", "0.01"},
      {75.25, "F0", "75"},
      {75.5, "F0", "76"},
      {75.25, "F1", "75.3"},
      {0.1, "F1", "0.1"},
      {1234.5678, "F3", "1234.568"},
      {1e-5, "F9", "0.000010000"},
      {0.000000000499, "F9", "0.000000000"},
      {0.0000000005, "F9", "0.000000001"},
      {123456789.125, "F2", "123456789.13"},
      {1.5, "f1", "1.5"},
      {2.0, "F12", "2.000000000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.value << " with \"" << c.format << "\"";
  }
}

// The type of the argument matters: 0.45f rounds from its own short text, 0.45, up to 0.5. Widened
// to double first, it is 0.44999998..., which rounds down.
TEST(TextFormatTest, FloatsRoundTheirOwnDigits) {
  EXPECT_EQ(FormatNumber(0.45f, "F1"), "0.5");
  EXPECT_EQ(FormatNumber(static_cast<double>(0.45f), "F1"), "0.4");  // the widened double is below .45
  EXPECT_EQ(FormatNumber(59.999f, "00"), "60");
  EXPECT_EQ(FormatNumber(3.5f, "F"), "3.50");
  EXPECT_EQ(FormatNumber(10, "00"), "10");  // integers take the double path
  EXPECT_EQ(FormatNumber(-7LL, "000"), "-007");
}

TEST(TextFormatTest, NonFiniteValues) {
  const double inf = std::numeric_limits<double>::infinity();
  // The format has no say here: no padding, decimals or pattern is applied to a value without
  // digits.
  for (const char* format : {"0", "00", "###", "F", "F3", "G"}) {
    EXPECT_EQ(FormatNumber(std::nan(""), format), "NaN") << format;
    EXPECT_EQ(FormatNumber(inf, format), "Infinity") << format;
    EXPECT_EQ(FormatNumber(-inf, format), "-Infinity") << format;
  }
}

TEST(TextFormatTest, UnknownFormatsFallBackToShortestFloat) {
  // Near misses of the known forms are included: a negative or too large count after F, a letter
  // in place of the count, and patterns with a point or comma. They yield plain text, not an
  // error.
  for (const char* format : {"", "G", "N2", "0.00", "F-1", "F100", "Fx", "#,##0", "X"}) {
    EXPECT_EQ(FormatNumber(75.25, format), "75.25") << '"' << format << '"';
  }
  EXPECT_EQ(FormatNumber(0.1 + 0.2, "?"), "0.3");  // the float's text, not the double's 0.30000000000000004
}

struct FloatCase {
  float value;
  const char* expected;
};

TEST(TextFormatTest, ShortestFloatText) {
  // Shows where the notation switches: 0.0001 and 1e8 are written out, while 0.00001 and 1e9 take
  // an exponent with a sign and at least two digits. Negative zero loses its sign.
  const FloatCase cases[] = {
      {3.5f, "3.5"},
      {75.25f, "75.25"},
      {1.0f, "1"},
      {0.1f, "0.1"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {-2.5f, "-2.5"},
      {100.0f, "100"},
      {1e-7f, "1E-07"},
      {1.5e-7f, "1.5E-07"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {0.00012345f, "0.00012345"},
      {123456.7f, "123456.7"},
      {16777216.0f, "16777216"},
      {1e8f, "100000000"},
      {1e9f, "1E+09"},
      {1.5e10f, "1.5E+10"},
      {123456789012.0f, "1.2345679E+11"},
      {std::numeric_limits<float>::max(), "3.4028235E+38"},
      {std::numeric_limits<float>::denorm_min(), "1E-45"},
      {-1e-20f, "-1E-20"},
      {0.3f, "0.3"},
      {0.1f + 0.2f, "0.3"},
      {1.0f / 3.0f, "0.33333334"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortestFloat(c.value), c.expected) << c.expected;
  EXPECT_EQ(ShortestFloat(std::nanf("")), "NaN");
  EXPECT_EQ(ShortestFloat(-std::numeric_limits<float>::infinity()), "-Infinity");
}

// Every text reads back as the very same float, over a spread of magnitudes and bit patterns.
TEST(TextFormatTest, ShortestFloatReadsBack) {
  // Walks the positive finite floats from the smallest subnormal up to just below infinity,
  // 0x7f800000. The stride is larger than one exponent step, 0x00800000, and uneven, so about 170
  // values cover the whole range with varied mantissas. The sum stays far below 2^32 and cannot
  // wrap.
  for (std::uint32_t bits = 0x00000001u; bits < 0x7f800000u; bits += 0x00C0FFEEu) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    const std::string text = ShortestFloat(value);
    float back = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
    // The parse must use up the whole text; otherwise a valid number followed by stray characters
    // would pass.
    ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
    EXPECT_EQ(back, value) << text;
    // Zero, whose sign is dropped, never comes up because the bits start at 1.
    EXPECT_EQ(ShortestFloat(-value), "-" + text);
  }
}

}  // namespace
