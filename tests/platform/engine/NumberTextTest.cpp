/*
 * Checks the reading and writing of floating-point text in NumberText. ReadDouble takes the
 * longest number at the start of a view and returns how many characters it used, while ParseDouble
 * accepts a text only if all of it is the number. Writing is held to std::to_chars character by
 * character, first on chosen edge values and then on many bit patterns, and a last test reads
 * written values back.
 */
#include "platform/engine/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// The count of used characters is what tells success from failure, since 0 can also be a value
// that was read.
struct ReadCase {
  const char* text;
  std::size_t used;  // 0: not a number
  double value;
};

TEST(NumberTextTest, ReadsTheNumberAtTheStart) {
  const ReadCase cases[] = {
      {"12", 2, 12},
      {"0.5", 3, 0.5},
      {".5", 2, 0.5},
      {"5.", 2, 5},
      {"-3.25", 5, -3.25},
      {"-0", 2, -0.0},
      {"1e3", 3, 1000},
      {"2E-4", 4, 2e-4},
      {"7e+2", 4, 700},
      {"1e", 1, 1},         // an exponent needs digits: the number ends before the 'e'
      {"1e+", 1, 1},
      {"3px", 1, 3},        // a unit after the number is left for the caller
      {"4.5 6", 3, 4.5},
      {"0x10", 1, 0},       // no hexadecimal: the number is the 0
      {"00012", 5, 12},
      {"1..2", 2, 1},
      {"0.1", 3, 0.1},       // the nearest double, as a correctly rounded reader gives
      {"2.2250738585072014e-308", 23, 2.2250738585072014e-308},
      {"1.7976931348623157e308", 22, 1.7976931348623157e308},
      {"123456789012345678901234567890", 30, 123456789012345678901234567890.0},
      {"", 0, 0},
      {"-", 0, 0},
      {".", 0, 0},
      {"-.", 0, 0},
      {"+1", 0, 0},         // no '+', as std::from_chars
      {" 1", 0, 0},         // no leading spaces
      {"inf", 0, 0},
      {"nan", 0, 0},
      {"e5", 0, 0},
      {"1e999", 0, 0},      // too large for a double
      {"-1e999", 0, 0},
  };
  for (const ReadCase& c : cases) {
    // No case has this value, so it shows whether a failed read wrote anything.
    double value = -99;
    const std::size_t used = NumberText::ReadDouble(c.text, value);
    EXPECT_EQ(used, c.used) << c.text;
    if (c.used == 0) {
      EXPECT_EQ(value, -99) << c.text << ": nothing is written when nothing is read";
    } else {
      EXPECT_EQ(value, c.value) << c.text;
      // -0.0 and 0.0 compare equal, so only the sign bit shows that "-0" kept its minus.
      EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
    }
  }
}

TEST(NumberTextTest, ReadsOnlyTheViewItIsGiven) {
  const char text[] = "12345";
  double value = 0;
  // The view ends after "12" although more digits follow in memory, so reading on to the
  // terminator would give 12345.
  EXPECT_EQ(NumberText::ReadDouble(std::string_view(text, 2), value), 2u);
  EXPECT_EQ(value, 12);
  const std::string longNumber = "1." + std::string(200, '5') + "x";
  // The text has 2 + 200 + 1 = 203 characters, and all but the final "x" belong to the number. So
  // many digits must neither be cut off in the count nor spoil the value.
  EXPECT_EQ(NumberText::ReadDouble(longNumber, value), longNumber.size() - 1);
  EXPECT_DOUBLE_EQ(value, 1.5555555555555556);
}

// "1.5 " and "1e" begin with a number that ReadDouble would accept, but the leftover character
// makes them fail here, and the caller's value stays as it was.
TEST(NumberTextTest, ParseTakesOnlyAWholeNumber) {
  const std::pair<const char*, bool> cases[] = {
      {"1.5", true}, {"-2e3", true}, {"1.5 ", false}, {"1.5x", false}, {"", false}, {"1e", false}, {"--1", false},
  };
  for (const auto& [text, whole] : cases) {
    double value = 7;
    EXPECT_EQ(NumberText::ParseDouble(text, value), whole) << text;
    if (!whole) {
      EXPECT_EQ(value, 7) << text;
    }
  }
}

// The desktop's C++ library has to_chars; the written form must be the same to the character.
template <typename Float>
std::string ToChars(Float value) {
  char text[64];
  // Without a precision, to_chars gives the fewest digits that read back to the same value. It
  // writes no terminator, so the string is cut at the returned pointer.
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  return std::string(text, result.ptr);
}

template <typename Float>
std::string Written(Float value) {
  char text[64];
  // The writer returns a length, which here bounds the string in the same way.
  return std::string(text, NumberText::WriteShortestScientific(text, value));
}

TEST(NumberTextTest, WritesTheShortestFormAsToCharsDoes) {
  // The list includes both zeros and the limits of the type: 5e-324 is the smallest double above
  // zero, and min() is the smallest with full precision.
  const double doubles[] = {0.0, -0.0, 1, -1, 0.1, 0.3, 75.25, -7.525e1, 1e-7, 1e100, 1e-300, 123456789,
                            5e-324, std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                            1.0 / 3, 2.0 / 3, 9.999999999999999e22, 0.30000000000000004};
  for (double v : doubles) EXPECT_EQ(Written(v), ToChars(v)) << ToChars(v);
  const float floats[] = {0.f, -0.f, 1.f, 0.1f, 0.3f, 16777216.f, 1e-45f, 3.4028235e38f, 1.17549435e-38f, 1.f / 3,
                          2.5f, 99.99f, 1234.5678f};
  for (float v : floats) EXPECT_EQ(Written(v), ToChars(v)) << ToChars(v);
}

TEST(NumberTextTest, WrittenFormsMatchToCharsOverManyBitPatterns) {
  // The fixed seed gives the same sequence on every run, so a failure can be repeated.
  std::mt19937_64 random(20270101);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    double d = 0;
    // Random bits reach every exponent and sign, which random values from a plain range would
    // rarely do. Patterns that are infinite or not a number are skipped.
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d)) {
      ASSERT_EQ(Written(d), ToChars(d));
    }
    // The upper half of the same 64 bits serves as the float pattern.
    const auto bits32 = static_cast<std::uint32_t>(bits >> 32);
    float f = 0;
    std::memcpy(&f, &bits32, sizeof f);
    if (std::isfinite(f)) {
      ASSERT_EQ(Written(f), ToChars(f));
    }
  }
}

TEST(NumberTextTest, WrittenFormsReadBack) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> scale(-30, 30);
  for (int i = 0; i < 5000; ++i) {
    // Spreads the sizes evenly over the powers from 1e-30 to 1e30, with every second value
    // negative.
    const double v = std::pow(10.0, scale(random)) * (i % 2 ? -1 : 1);
    const std::string text = Written(v);
    double back = 0;
    ASSERT_TRUE(NumberText::ParseDouble(text, back)) << text;
    // Exact equality is meant: the shortest form must still pick out this one double.
    ASSERT_EQ(back, v) << text;
  }
}

}  // namespace
