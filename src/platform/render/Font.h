#pragma once
// The game's fonts through SDL2_ttf: DejaVu Sans, regular and bold, which cover Latin and
// Cyrillic. Sizes are in pixels (SDL_ttf's points at 72 dpi).
#include <SDL2/SDL_ttf.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace render {

// One face at one pixel size.
class Font {
 public:
  Font(TTF_Font* font, int pixelSize, bool bold) : font_(font), pixelSize_(pixelSize), bold_(bold) {}
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  TTF_Font* Handle() const { return font_; }
  int PixelSize() const { return pixelSize_; }
  bool Bold() const { return bold_; }
  int Height() const { return TTF_FontHeight(font_); }      // of one rendered line
  int LineSkip() const { return TTF_FontLineSkip(font_); }  // from one line's top to the next

  // The width in pixels of UTF-8 `text` drawn as one line (no markup is read).
  int Measure(std::string_view text);
  // Bytes measured so far: what laying out a text costs, for the tests that keep it in line
  // with the text's length.
  std::size_t MeasuredBytes() const { return measuredBytes_; }

 private:
  TTF_Font* font_;
  int pixelSize_;
  bool bold_;
  std::size_t measuredBytes_ = 0;
  std::string scratch_;  // SDL_ttf wants terminated strings; kept to avoid an allocation a call
};

// Opens the two faces at the sizes asked for and keeps them. The files are looked for in the
// build's asset tree (fonts/), then in the system's DejaVu folder.
class FontLibrary {
 public:
  FontLibrary();   // starts SDL_ttf (counted, so several libraries may live at once)
  ~FontLibrary();  // closes the fonts, then stops SDL_ttf
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // DejaVu Sans (Bold when `bold`) at `pixelSize` (clamped to 1..512), opened on first use.
  // Null when the font cannot be opened, logged once per face.
  Font* Get(int pixelSize, bool bold);

  // The first existing font file for the face, or empty.
  static std::string FindFontFile(bool bold);
  // Every existing file for the face, the game's own copy first, the system's after it: a
  // damaged copy falls back to the next.
  static std::vector<std::string> FontFiles(bool bold);

 private:
  TTF_Font* OpenFace(int pixelSize, bool bold);

  std::vector<std::unique_ptr<Font>> fonts_;
  bool started_ = false;
  bool reported_[2] = {false, false};
};

}  // namespace render
