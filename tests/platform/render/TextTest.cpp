/*
 * Checks how text is split into runs, wrapped, aligned, drawn and cached, using a headless device
 * of 400 x 200 pixels. A test builds a layout from the device's own fonts and inspects its runs,
 * lines and extent. Where pixels matter, the layout is also drawn through the device's text cache
 * and the frame is read back to find the inked columns. The last frame read stays in the fixture,
 * so a test must count its pixels before drawing the next one.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextLayout.h"

namespace {

using namespace render_test;
using render::HAlign;
using render::TextLayout;
using render::TextStyle;
using render::VAlign;

constexpr Color kClearColour{0, 0, 0, 1};

TextStyle Style(float width, float height, bool wrap = true, HAlign h = HAlign::Left, VAlign v = VAlign::Top) {
  TextStyle style;
  style.fontSize = 20;
  style.box = {width, height};
  style.wrap = wrap;
  style.hAlign = h;
  style.vAlign = v;
  return style;
}

// UTF-8 continuation bytes have the form 10xxxxxx, which the mask 0xC0 exposes: "Д" is D0 94, so a
// run starting at 94 gives 0x80 and fails. Only the start is looked at, because a character cut at
// the end of one run would show at the start of the next.
bool IsWholeUtf8(std::string_view text) {
  if (text.empty()) return true;
  const auto first = static_cast<unsigned char>(text.front());
  return (first & 0xC0) != 0x80;  // does not start inside a character
}

class RenderText : public ::testing::Test {
 protected:
  void SetUp() override {
    device = Headless(400, 200);
    // A fatal failure here keeps the test body from running, so the tests can use the device and
    // the regular face without checking them again.
    ASSERT_TRUE(device);
    ASSERT_NE(device->Text().Fonts().Get(20, false), nullptr) << "DejaVu Sans is missing";
  }
  TextLayout Layout(std::string_view text, const TextStyle& style) {
    TextLayout layout;
    layout.Build(device->Text().Fonts(), text, style);
    return layout;
  }
  // Draws the layout with its box at (0, 0) and returns the columns the ink spans.
  std::pair<int, int> InkColumns(const TextLayout& layout, Color colour = {1, 1, 1, 1},
                                 const render::ClipStack& clip = render::ClipStack::None()) {
    // Ink is whatever differs from the black background, so black text would count as no ink. The
    // result is {-1, -1} when nothing was drawn.
    device->BeginFrame(kClearColour);
    const auto box = RectCorners(0, 0, layout.Style().box.x, layout.Style().box.y);
    device->Text().Draw(layout, box.data(), colour, clip);
    shot = device->ReadPixels();
    int first = -1, last = -1;
    for (int x = 0; x < shot.width; ++x) {
      for (int y = 0; y < shot.height; ++y) {
        if (PixelAt(shot, x, y) != kBlack) {
          // One inked pixel settles a column, so the scan moves on to the next; the last column
          // found is the right edge.
          if (first < 0) first = x;
          last = x;
          break;
        }
      }
    }
    return {first, last};
  }
  std::unique_ptr<render::Device> device;
  render::PixelBuffer shot;
};

TEST_F(RenderText, CyrillicRendersAndLongerTextIsWider) {
  const TextLayout shortText = Layout("Привет", Style(400, 50, false));
  const TextLayout longText = Layout("Привет, мир! Ёжик", Style(400, 50, false));
  ASSERT_EQ(shortText.Runs().size(), 1u);
  EXPECT_GT(shortText.Extent().x, 30.f);
  EXPECT_GT(longText.Extent().x, shortText.Extent().x * 2);

  const auto [shortFirst, shortLast] = InkColumns(shortText);
  ASSERT_GE(shortFirst, 0) << "no pixels drawn";
  // Taken now because the next InkColumns call overwrites the shot.
  const int inked = CountDrawn(shot, kBlack);
  EXPECT_GT(inked, 100);
  const auto [longFirst, longLast] = InkColumns(longText);
  EXPECT_GT(longLast - longFirst, (shortLast - shortFirst) * 2);
  EXPECT_GT(CountDrawn(shot, kBlack), inked);
}

TEST_F(RenderText, BoldMarkupMakesBoldRuns) {
  const TextLayout layout = Layout("Hello <b>world</b>!", Style(400, 50, false));
  ASSERT_EQ(layout.Runs().size(), 3u);
  const std::pair<std::string, bool> expected[] = {{"Hello ", false}, {"world", true}, {"!", false}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(layout.RunText(layout.Runs()[i]), expected[i].first);
    EXPECT_EQ(layout.Runs()[i].bold, expected[i].second);
  }
  EXPECT_EQ(layout.PlainText(), "Hello world!");
  // Runs follow each other along the line, and the bold face is wider than the regular one.
  EXPECT_FLOAT_EQ(layout.Runs()[1].position.x, layout.Runs()[0].position.x + layout.Runs()[0].width);
  const TextLayout regular = Layout("world", Style(400, 50, false));
  // The same word in both faces makes the widths comparable.
  EXPECT_GT(layout.Runs()[1].width, regular.Runs()[0].width);
}

TEST_F(RenderText, MarkupEdgeCases) {
  struct Case {
    const char* text;
    const char* plain;
    std::size_t runs;
  };
  // Nested marks are counted: in the second case the inner close leaves " still" bold, so "deep
  // still" is one run and " not" the second. A close without an open is dropped, and other tags
  // stay as plain text. A line break splits runs although both halves have the same style.
  const Case cases[] = {
      {"<b>all</b>", "all", 1},
      {"<b><b>deep</b> still</b> not", "deep still not", 2},
      {"</b>stray close", "stray close", 1},
      {"a <i>tag</i> stays", "a <i>tag</i> stays", 1},
      {"<b>unclosed", "unclosed", 1},
      {"crlf\r\nline", "crlf\nline", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TextLayout layout = Layout(c.text, Style(400, 50, false));
    EXPECT_EQ(layout.PlainText(), c.plain);
    EXPECT_EQ(layout.Runs().size(), c.runs);
  }
}

TEST_F(RenderText, LongLineWrapsWithinTheBox) {
  const std::string text = "The quick brown fox jumps over the lazy dog and keeps on running far away";
  const TextLayout layout = Layout(text, Style(150, 200));
  EXPECT_GE(layout.LineCount(), 4);
  for (const auto& run : layout.Runs()) {
    EXPECT_GE(run.position.x, 0.f);
    EXPECT_LE(run.position.x + run.width, 150.f) << layout.RunText(run);
    const std::string_view t = layout.RunText(run);
    // The first and last characters are read directly, so this also relies on no run being empty.
    EXPECT_NE(t.front(), ' ') << "a wrapped line starts with a space";
    EXPECT_NE(t.back(), ' ') << "a wrapped line ends with a space";
  }
  // Every word is still there, in order.
  std::string joined;
  // The text has a single style, so each line is one run, and each wrap swallowed the one space
  // between two words. Putting a space after every run therefore restores the text, with one too
  // many at the end.
  for (const auto& run : layout.Runs()) joined += std::string(layout.RunText(run)) + " ";
  joined.pop_back();
  EXPECT_EQ(joined, text);
  // Lines stack one line height apart.
  EXPECT_FLOAT_EQ(layout.Runs().back().position.y, std::round(layout.LineHeight() * (layout.LineCount() - 1)));

  const TextLayout unwrapped = Layout(text, Style(150, 200, false));
  EXPECT_EQ(unwrapped.LineCount(), 1);
  EXPECT_GT(unwrapped.Extent().x, 150.f);
  EXPECT_EQ(Layout(text, Style(0, 200)).LineCount(), 1);  // a box with no width does not wrap
}

TEST_F(RenderText, WordWiderThanTheBoxBreaksBetweenLetters) {
  const TextLayout layout = Layout("Достопримечательность", Style(60, 200));
  EXPECT_GE(layout.LineCount(), 3);
  std::string joined;
  for (const auto& run : layout.Runs()) {
    EXPECT_LE(run.width, 60.f);
    EXPECT_TRUE(IsWholeUtf8(layout.RunText(run)));
    // Joined without a separator, since a break inside a word must neither drop nor add anything.
    joined += layout.RunText(run);
  }
  EXPECT_EQ(joined, "Достопримечательность");
}

TEST_F(RenderText, ExplicitLineBreaksMakeLinesEvenWhenEmpty) {
  const TextLayout layout = Layout("one\n\nthree", Style(400, 200, false));
  EXPECT_EQ(layout.LineCount(), 3);
  ASSERT_EQ(layout.Runs().size(), 2u);
  EXPECT_EQ(layout.Runs()[1].line, 2);
  EXPECT_FLOAT_EQ(layout.Extent().y, layout.LineHeight() * 3);
}

TEST_F(RenderText, AlignmentPlacesLinesInTheBox) {
  struct Case {
    HAlign h;
    VAlign v;
    float x, y;  // expected run position for a line of width w and one line of height lh
  };
  const TextLayout probe = Layout("Ok", Style(300, 100, false));
  const float w = probe.Extent().x, lh = probe.LineHeight();
  const Case cases[] = {
      {HAlign::Left, VAlign::Top, 0, 0},
      {HAlign::Center, VAlign::Middle, std::round((300 - w) / 2), std::round((100 - lh) / 2)},
      {HAlign::Right, VAlign::Bottom, std::round(300 - w), std::round(100 - lh)},
  };
  for (const Case& c : cases) {
    const TextLayout layout = Layout("Ok", Style(300, 100, false, c.h, c.v));
    ASSERT_EQ(layout.Runs().size(), 1u);
    EXPECT_FLOAT_EQ(layout.Runs()[0].position.x, c.x);
    EXPECT_FLOAT_EQ(layout.Runs()[0].position.y, c.y);
  }
}

TEST_F(RenderText, TextIsTintedAndCutByMasks) {
  const TextLayout layout = Layout("Маска режет текст", Style(400, 50, false));
  const auto [first, last] = InkColumns(layout, {1, 0, 0, 1});
  // Ink beyond column 100 proves that the mask at 60 used below has something to cut.
  ASSERT_GT(last, 100);
  bool onlyRed = true;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const Rgba c = PixelAt(shot, x, y);
      // The background has no green or blue either, so every pixel can be checked, soft glyph
      // edges included.
      onlyRed = onlyRed && c[1] == 0 && c[2] == 0;
    }
  }
  EXPECT_TRUE(onlyRed);

  render::ClipStack clip;
  // A mask from 0 to 60 leaves columns 0 to 59 visible.
  const auto leftPart = RectCorners(0, 0, 60, 200);
  clip.Push(leftPart.data());
  const auto [clippedFirst, clippedLast] = InkColumns(layout, {1, 1, 1, 1}, clip);
  EXPECT_EQ(clippedFirst, first);
  EXPECT_LE(clippedLast, 59);
}

TEST_F(RenderText, CacheReusesRunsAndDropsTheLeastRecentlyUsed) {
  render::TextCache& cache = device->Text();
  cache.Clear();
  const TextLayout layout = Layout("Hello <b>world</b>", Style(400, 50, false));
  InkColumns(layout);
  EXPECT_EQ(cache.Count(), 2u);
  // The cache is asked with the run's plain text, without markup, and must return the entry made
  // by drawing. The pointer is only compared later.
  const render::Texture* hello = cache.Get("Hello ", 20, false);
  InkColumns(layout);
  EXPECT_EQ(cache.Count(), 2u);
  EXPECT_EQ(cache.Get("Hello ", 20, false), hello);
  EXPECT_NE(cache.Get("Hello ", 20, true), hello);  // bold is another entry
  EXPECT_NE(cache.Get("Hello ", 21, false), hello);  // and so is another size
  EXPECT_EQ(cache.Count(), 4u);

  // Three entries at most, and a pixel budget large enough not to matter here. By last use the
  // order is now bold "world", then "Hello " regular, bold and at size 21, so "world" is dropped.
  cache.SetLimits({3, 1u << 20});
  EXPECT_EQ(cache.Count(), 3u);
  EXPECT_FALSE(cache.Contains("world", 20, true));  // the oldest went first
  cache.Get("Hello ", 20, false);                   // now the most recent
  cache.Get("count 1", 20, false);
  cache.Get("count 2", 20, false);
  // Looking with Contains must not count as a use. "Hello " is the oldest of the three at this
  // point, and "count 3" has to push it out.
  EXPECT_TRUE(cache.Contains("Hello ", 20, false));
  EXPECT_FALSE(cache.Contains("Hello ", 21, false));
  cache.Get("count 3", 20, false);
  EXPECT_FALSE(cache.Contains("Hello ", 20, false));
  EXPECT_EQ(cache.Count(), 3u);
  EXPECT_GT(cache.Pixels(), 0u);

  cache.SetLimits({100, 1});  // a pixel budget smaller than any run keeps just the newest
  EXPECT_EQ(cache.Count(), 1u);
  EXPECT_EQ(cache.Get("", 20, false), nullptr);
}

}  // namespace
