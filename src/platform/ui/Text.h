#pragma once
// A text on the canvas in DejaVu Sans (which covers Cyrillic), laid out in its rectangle:
// `fontSize` in canvas units, one of nine alignments, wrapping at the rectangle's width or
// running past it, a line spacing, and "<b>…</b>" bold marks (always read). With best fit
// the size shrinks, from `resizeTextMaxSize` down to `resizeTextMinSize`, until the lines fit
// the rectangle without breaking a word. The text is laid out and rasterised at the screen's
// pixel size, so it stays sharp at any scale.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/NamedEnumCodec.h"

enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class FontStyle { Normal = 0, Bold = 1 };

GLASSFUL_NAMED_ENUM(TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                    {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8})
GLASSFUL_NAMED_ENUM(HorizontalWrapMode, {"Wrap", 0}, {"Overflow", 1})
GLASSFUL_NAMED_ENUM(FontStyle, {"Normal", 0}, {"Bold", 1})

namespace render {
class FontLibrary;
class TextLayout;
}  // namespace render

class Text : public Graphic {
  GLASSFUL_COMPONENT(Text)
 public:
  Text();
  ~Text() override;

  std::string text;
  int fontSize = 40;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  float lineSpacing = 1;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  void Fields(FieldVisitor& v) override;
  void Draw(const CanvasDrawContext& context) override;

  // Lays the text out in its rectangle as it is drawn at `pixelsPerUnit` screen pixels a
  // canvas unit: at `fontSize`, or with best fit at the largest size that fits (the smallest
  // size when none does).
  void LayOut(render::FontLibrary& fonts, float pixelsPerUnit, render::TextLayout& out);

 private:
  struct LayoutCache;
  LayoutCache& Cache();
  LayoutCache* cache_ = nullptr;  // made on first draw
};
