// Laying out a text costs in proportion to its length, however it is shaped: eight times the
// text measures about eight times the bytes, not sixty-four times.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"

namespace {

// The name ends up in the generated test's name, so it must hold only letters, digits or
// underscores. The maker is a plain function pointer, so the lambdas below can capture nothing.
struct ShapeCase {
  const char* name;
  std::string (*make)(std::size_t length);
  float boxWidth;
};

std::string Repeat(const char* piece, std::size_t length) {
  // Whole pieces are added until the length is reached, then the excess is cut: 667 times "ab "
  // gives 2,001 bytes, trimmed to 2,000. An empty piece would loop forever for a positive length.
  std::string text;
  while (text.size() < length) text += piece;
  text.resize(length);
  return text;
}

std::size_t BytesMeasured(const std::string& text, float boxWidth) {
  // A library of its own for each call keeps the byte counts of one text out of the next.
  render::FontLibrary fonts;
  render::TextStyle style;
  style.fontSize = 32;
  style.box = {boxWidth, 1000};
  render::TextLayout layout;
  layout.Build(fonts, text, style);
  render::Font* regular = fonts.Get(32, false);
  render::Font* bold = fonts.Get(32, true);
  return (regular ? regular->MeasuredBytes() : 0) + (bold ? bold->MeasuredBytes() : 0);
}

class TextLayoutCostTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(TextLayoutCostTest, GrowsInProportionToTheText) {
  const ShapeCase& c = GetParam();
  const std::size_t small = BytesMeasured(c.make(2000), c.boxWidth);
  const std::size_t large = BytesMeasured(c.make(16000), c.boxWidth);
  ASSERT_GT(small, 0u) << "the fonts are missing";
  // Proportional growth gives a factor near 8 and quadratic growth 64; 12 leaves room for overhead
  // and still fails the latter.
  EXPECT_LT(large, small * 12) << small << " bytes measured for 2,000 characters, " << large << " for 16,000";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TextLayoutCostTest,
    ::testing::Values(ShapeCase{"ShortWordsInAVeryWideBox", [](std::size_t n) { return Repeat("ab ", n); }, 1e7f},
                      ShapeCase{"OneWordOverManyLines", [](std::size_t n) { return Repeat("x", n); }, 300},
                      ShapeCase{"BoldMarksInAWideBox", [](std::size_t n) { return Repeat("a <b>b</b> ", n); }, 1e7f},
                      ShapeCase{"WordsInAScreenWideBox", [](std::size_t n) { return Repeat("glass of water ", n); }, 1080}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
