/*
 * Opens faces on demand and keeps each with its pixel size and weight, so a repeated request
 * returns the same object. A request goes from Get to OpenFace, which tries the files FontFiles
 * found until one opens. The library owns the fonts, so the pointers it hands out end with it.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace render {

Font::~Font() { TTF_CloseFont(font_); }

int Font::Measure(std::string_view text) {
  // Empty text returns before the count, so it adds nothing to MeasuredBytes.
  if (text.empty()) return 0;
  measuredBytes_ += text.size();
  scratch_.assign(text);
  int width = 0, height = 0;
  return TTF_SizeUTF8(font_, scratch_.c_str(), &width, &height) == 0 ? width : 0;
}

FontLibrary::FontLibrary() {
  started_ = TTF_Init() == 0;
  if (!started_) Log::Error(std::string("Fonts could not be started: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // Members are destroyed only after this body, so the list is emptied here: each TTF_CloseFont
  // has to run before TTF_Quit.
  fonts_.clear();
  if (started_) TTF_Quit();
}

std::vector<std::string> FontLibrary::FontFiles(bool bold) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  // The build tree carries a copy; an installed game uses the system's DejaVu package.
  const std::string folders[] = {Assets::Path("fonts").string(), "/usr/share/fonts/truetype/dejavu"};
  std::vector<std::string> found;
  for (const std::string& folder : folders) {
    std::error_code error;
    const std::string path = folder + "/" + file;
    if (std::filesystem::is_regular_file(path, error)) found.push_back(path);
  }
  return found;
}

std::string FontLibrary::FindFontFile(bool bold) {
  const auto files = FontFiles(bold);
  return files.empty() ? std::string() : files.front();
}

TTF_Font* FontLibrary::OpenFace(int pixelSize, bool bold) {
  const auto files = FontFiles(bold);
  std::string failures;
  for (const std::string& path : files) {
    if (TTF_Font* handle = TTF_OpenFont(path.c_str(), pixelSize)) {
      if (!failures.empty() && !reported_[bold]) Log::Warning("Font " + failures + "; using " + path);
      // Kept per face, not per size: after one logged fallback or failure, later sizes of that
      // weight stay quiet.
      reported_[bold] = reported_[bold] || !failures.empty();
      return handle;
    }
    failures += (failures.empty() ? "" : ", ") + path + " could not be opened (" + TTF_GetError() + ")";
  }
  if (!reported_[bold]) {
    Log::Error(std::string("Font could not be opened: ") + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf") +
               (files.empty() ? ": file not found" : ": " + failures));
  }
  reported_[bold] = true;
  return nullptr;
}

Font* FontLibrary::Get(int pixelSize, bool bold) {
  if (!started_) return nullptr;
  // Clamped before the search, so requests for 600 and 512 share one entry.
  pixelSize = std::clamp(pixelSize, 1, 512);
  for (const auto& font : fonts_) {
    if (font->PixelSize() == pixelSize && font->Bold() == bold) return font.get();
  }
  TTF_Font* handle = OpenFace(pixelSize, bold);
  // A failure is not remembered: the next call tries the files again.
  if (!handle) return nullptr;
  // The vector holds pointers, so its growth leaves earlier results valid.
  fonts_.push_back(std::make_unique<Font>(handle, pixelSize, bold));
  return fonts_.back().get();
}

}  // namespace render
