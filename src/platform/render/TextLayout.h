#pragma once
// Lays out a text in a box: reads "<b>…</b>" bold marks, breaks lines at "\n" and, with
// wrapping on, between words where a line would pass the box width (a word wider than the
// box is broken between its letters), then aligns the lines horizontally and the block
// vertically. The result is a list of runs: pieces of one line in one face, each with its
// place in the box. Draw it with TextCache::Draw.
//
// Box coordinates: pixels from the box's top-left corner, x to the right, y down. Text wider
// or taller than the box overflows it, placed by the alignment.
//
// Markup: "<b>" and "</b>" switch bold on and off (they nest by count); any other "<…>" is
// plain text. A "\r" is dropped.
//
// Rebuilding a layout reuses its buffers: a steady text allocates nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Font.h"

namespace render {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  float fontSize = 32;  // pixels; rounded to whole pixels
  Vector2 box;          // width and height in pixels
  bool wrap = true;     // a box width of 0 or less never wraps
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  float lineSpacing = 1;  // a multiple of the font's own line distance
};

struct TextRun {
  std::uint32_t start = 0, length = 0;  // bytes of TextLayout::PlainText()
  bool bold = false;
  int line = 0;
  Vector2 position;  // top-left of the run in box pixels
  float width = 0;   // in pixels
};

class TextLayout {
 public:
  // Lays `text` out with `style`, measuring with the faces of `fonts`. Without fonts (the
  // files are missing) the layout is empty.
  void Build(FontLibrary& fonts, std::string_view text, const TextStyle& style);

  const std::vector<TextRun>& Runs() const { return runs_; }
  std::string_view RunText(const TextRun& run) const { return std::string_view(plain_).substr(run.start, run.length); }
  // The text without markup, line breaks included.
  std::string_view PlainText() const { return plain_; }
  const TextStyle& Style() const { return style_; }
  int PixelSize() const { return pixelSize_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  float LineHeight() const { return lineHeight_; }
  // Width of the widest line and height of all lines, in pixels.
  Vector2 Extent() const { return extent_; }

 private:
  struct Line {
    std::uint32_t start, end;  // bytes of plain_
    float width = 0;
  };

  void ReadMarkup(std::string_view text);
  void BreakParagraph(std::uint32_t begin, std::uint32_t end);
  // Width of plain_[begin, end) measured one bold segment at a time.
  float Width(std::uint32_t begin, std::uint32_t end);
  // The same, measured in pieces when long, stopping once past `cap`.
  float WidthUpTo(std::uint32_t begin, std::uint32_t end, float cap);
  // The width of the line [lineStart, to) that so far ended at lineEnd with lineWidth:
  // measured whole while short, else grown by the new piece alone.
  float Extended(std::uint32_t lineStart, std::uint32_t lineEnd, float lineWidth, std::uint32_t to, float limit);
  void EmitLine(std::uint32_t begin, std::uint32_t end);
  void Place();

  TextStyle style_;
  int pixelSize_ = 0;
  Font* regular_ = nullptr;
  Font* bold_ = nullptr;
  float lineHeight_ = 0;
  std::string plain_;
  std::vector<std::uint8_t> boldAt_;  // per byte of plain_
  std::vector<Line> lines_;
  std::vector<TextRun> runs_;
  Vector2 extent_;
};

}  // namespace render
