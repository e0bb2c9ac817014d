#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte after the UTF-8 character that starts at `at`.
std::uint32_t NextChar(const std::string& text, std::uint32_t at, std::uint32_t end) {
  ++at;
  while (at < end && IsContinuationByte(text[at])) ++at;
  return at;
}

// Ranges longer than this are measured in pieces: measuring a whole long line again for every
// word or letter added to it made laying out a long text take the square of its length.
constexpr std::uint32_t kExactBytes = 256;

}  // namespace

void TextLayout::Build(FontLibrary& fonts, std::string_view text, const TextStyle& style) {
  style_ = style;
  pixelSize_ = std::max(1, static_cast<int>(std::lround(style.fontSize)));
  regular_ = fonts.Get(pixelSize_, false);
  bold_ = fonts.Get(pixelSize_, true);
  if (!bold_) bold_ = regular_;
  plain_.clear();
  boldAt_.clear();
  lines_.clear();
  runs_.clear();
  extent_ = {};
  lineHeight_ = 0;
  if (!regular_) return;
  lineHeight_ = regular_->LineSkip() * style.lineSpacing;

  ReadMarkup(text);
  std::uint32_t begin = 0;
  const auto size = static_cast<std::uint32_t>(plain_.size());
  for (std::uint32_t i = 0; i <= size; ++i) {
    if (i == size || plain_[i] == '\n') {
      BreakParagraph(begin, i);
      begin = i + 1;
    }
  }
  Place();
}

void TextLayout::ReadMarkup(std::string_view text) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, 3, "<b>") == 0) {
      ++depth;
      i += 3;
    } else if (text.compare(i, 4, "</b>") == 0) {
      depth = std::max(0, depth - 1);
      i += 4;
    } else {
      if (text[i] != '\r') {
        plain_.push_back(text[i]);
        boldAt_.push_back(depth > 0);
      }
      ++i;
    }
  }
}

float TextLayout::Width(std::uint32_t begin, std::uint32_t end) {
  float width = 0;
  const std::string_view all(plain_);
  for (std::uint32_t s = begin; s < end;) {
    std::uint32_t e = s;
    while (e < end && boldAt_[e] == boldAt_[s]) ++e;
    width += static_cast<float>((boldAt_[s] ? bold_ : regular_)->Measure(all.substr(s, e - s)));
    s = e;
  }
  return width;
}

float TextLayout::WidthUpTo(std::uint32_t begin, std::uint32_t end, float cap) {
  if (end - begin <= kExactBytes) return Width(begin, end);
  float width = 0;
  for (std::uint32_t s = begin; s < end && width <= cap;) {
    std::uint32_t e = std::min(end, s + kExactBytes);
    while (e < end && IsContinuationByte(plain_[e])) ++e;
    width += Width(s, e);
    s = e;
  }
  return width;
}

float TextLayout::Extended(std::uint32_t lineStart, std::uint32_t lineEnd, float lineWidth, std::uint32_t to,
                           float limit) {
  if (to - lineStart <= kExactBytes) return Width(lineStart, to);
  return lineWidth + WidthUpTo(lineEnd, to, limit - lineWidth);
}

void TextLayout::BreakParagraph(std::uint32_t begin, std::uint32_t end) {
  const float limit = style_.box.x;
  const bool wraps = style_.wrap && limit > 0;
  std::uint32_t lineStart = begin, lineEnd = begin;  // lineEnd: past the last word placed
  float lineWidth = 0;                               // of [lineStart, lineEnd)
  bool lineHasWord = false;
  std::uint32_t i = begin, scannedTo = begin;  // scannedTo: the end of the word found last
  while (true) {
    std::uint32_t wordStart = i;
    while (wordStart < end && IsSpace(plain_[wordStart])) ++wordStart;
    if (wordStart >= end) break;
    // The rest of a word cut over lines is the same word: its end is known already.
    if (wordStart >= scannedTo) {
      scannedTo = wordStart;
      while (scannedTo < end && !IsSpace(plain_[scannedTo])) ++scannedTo;
    }
    const std::uint32_t wordEnd = scannedTo;

    const float width = wraps ? Extended(lineStart, lineEnd, lineWidth, wordEnd, limit) : 0;
    if (!wraps || width <= limit) {
      lineEnd = i = wordEnd;
      lineWidth = width;
      lineHasWord = true;
    } else if (lineHasWord) {
      EmitLine(lineStart, lineEnd);  // the word starts the next line
      lineStart = lineEnd = i = wordStart;
      lineWidth = 0;
      lineHasWord = false;
    } else {
      // Alone and still too wide: keep as many letters as fit, at least one.
      std::uint32_t cut = NextChar(plain_, wordStart, wordEnd);
      float cutWidth = Width(lineStart, cut);
      while (cut < wordEnd) {
        const std::uint32_t next = NextChar(plain_, cut, wordEnd);
        const float nextWidth = Extended(lineStart, cut, cutWidth, next, limit);
        if (nextWidth > limit) break;
        cut = next;
        cutWidth = nextWidth;
      }
      EmitLine(lineStart, cut);
      lineStart = lineEnd = i = cut;
      lineWidth = 0;
      lineHasWord = false;
    }
  }
  EmitLine(lineStart, lineEnd);
}

void TextLayout::EmitLine(std::uint32_t begin, std::uint32_t end) {
  const int line = static_cast<int>(lines_.size());
  float x = 0;
  for (std::uint32_t s = begin; s < end;) {
    std::uint32_t e = s;
    while (e < end && boldAt_[e] == boldAt_[s]) ++e;
    TextRun run;
    run.start = s;
    run.length = e - s;
    run.bold = boldAt_[s] != 0;
    run.line = line;
    run.position = {x, 0};
    run.width = Width(s, e);
    x += run.width;
    runs_.push_back(run);
    s = e;
  }
  lines_.push_back({begin, end, x});
}

void TextLayout::Place() {
  const float blockHeight = lineHeight_ * static_cast<float>(lines_.size());
  float top = 0;
  if (style_.vAlign == VAlign::Middle) top = (style_.box.y - blockHeight) / 2;
  if (style_.vAlign == VAlign::Bottom) top = style_.box.y - blockHeight;
  float widest = 0;
  for (const Line& line : lines_) widest = std::max(widest, line.width);
  for (TextRun& run : runs_) {
    const float lineWidth = lines_[run.line].width;
    float left = 0;
    if (style_.hAlign == HAlign::Center) left = (style_.box.x - lineWidth) / 2;
    if (style_.hAlign == HAlign::Right) left = style_.box.x - lineWidth;
    // Whole pixels keep the glyphs as sharp as SDL_ttf drew them.
    run.position = {std::round(left + run.position.x), std::round(top + lineHeight_ * static_cast<float>(run.line))};
  }
  extent_ = {widest, blockHeight};
}

}  // namespace render
