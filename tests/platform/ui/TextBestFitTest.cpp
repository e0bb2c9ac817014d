// Best fit: a text shrinks from its largest size until its lines fit the rectangle without a
// word broken between letters, and never below its smallest size; without best fit the size
// stays as authored.
#include <algorithm>
#include <string>

#include "UiFixture.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Text.h"

namespace {

class TextBestFitTest : public UiTest {
 protected:
  Text* MakeText(Vector2 size, const std::string& words, bool bestFit) {
    Text* text = AddRect("text", canvas->transform(), size)->gameObject()->AddComponent<Text>();
    text->text = words;
    text->fontSize = 60;
    text->resizeTextForBestFit = bestFit;
    text->resizeTextMinSize = 20;
    text->resizeTextMaxSize = 60;
    return text;
  }
  // The size the text was laid out at, in canvas units (one pixel a unit).
  int LaidOutSize(Text* text) {
    text->LayOut(fonts_, 1, layout_);
    return layout_.PixelSize();
  }
  render::TextLayout layout_;

 private:
  render::FontLibrary fonts_;
};

// Inside the box, and no more lines than words: no word was broken between its letters.
bool FitsWholeWords(const render::TextLayout& layout, Vector2 box, const std::string& words) {
  const int wordCount = 1 + static_cast<int>(std::count(words.begin(), words.end(), ' '));
  return layout.Extent().x <= box.x + 0.5f && layout.Extent().y <= box.y + 0.5f && layout.LineCount() <= wordCount;
}

TEST_F(TextBestFitTest, ShrinksToTheLargestSizeThatFitsAndNoFurther) {
  struct Case {
    const char* what;
    Vector2 box;
    const char* words;
    bool bestFit;
    int atLeast, atMost;
  };
  const Case cases[] = {
      {"fits at its largest size", {800, 200}, "Saved", true, 60, 60},
      {"too many lines at the largest size", {600, 150}, "Failed to load the video. Check internet connection", true,
       21, 59},
      {"one long word wider than the box at the largest size", {260, 100}, "Апельсиновый", true, 21, 59},
      {"cannot fit even at the smallest size: the smallest", {100, 30}, "A long sentence that never fits", true, 20, 20},
      {"without best fit the authored size, overflow and all", {100, 30}, "A long sentence that never fits", false,
       60, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Text* text = MakeText(c.box, c.words, c.bestFit);
    const int size = LaidOutSize(text);
    EXPECT_GE(size, c.atLeast);
    EXPECT_LE(size, c.atMost);
    if (!c.bestFit || size == text->resizeTextMinSize) continue;
    EXPECT_TRUE(FitsWholeWords(layout_, c.box, c.words)) << size;
    if (size == text->resizeTextMaxSize) continue;
    // One size larger does not fit: the largest that does was taken.
    text->resizeTextForBestFit = false;
    text->fontSize = size + 1;
    LaidOutSize(text);
    EXPECT_FALSE(FitsWholeWords(layout_, c.box, c.words)) << size + 1;
  }
}

}  // namespace
