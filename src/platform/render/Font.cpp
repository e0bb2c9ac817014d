#include "platform/render/Font.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace render {

Font::~Font() { TTF_CloseFont(font_); }

int Font::Measure(std::string_view text) {
  if (text.empty()) return 0;
  scratch_.assign(text);
  int width = 0, height = 0;
  return TTF_SizeUTF8(font_, scratch_.c_str(), &width, &height) == 0 ? width : 0;
}

FontLibrary::FontLibrary() {
  started_ = TTF_Init() == 0;
  if (!started_) Log::Error(std::string("Fonts could not be started: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  fonts_.clear();
  if (started_) TTF_Quit();
}

std::string FontLibrary::FindFontFile(bool bold) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  // The build tree carries a copy; an installed game uses the system's DejaVu package.
  const std::string folders[] = {Assets::Path("fonts").string(), "/usr/share/fonts/truetype/dejavu"};
  for (const std::string& folder : folders) {
    std::error_code error;
    const std::string path = folder + "/" + file;
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return {};
}

Font* FontLibrary::Get(int pixelSize, bool bold) {
  if (!started_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  for (const auto& font : fonts_) {
    if (font->PixelSize() == pixelSize && font->Bold() == bold) return font.get();
  }
  const std::string path = FindFontFile(bold);
  TTF_Font* handle = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
  if (!handle) {
    if (!reported_[bold]) {
      Log::Error(std::string("Font could not be opened: ") + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf") +
                 (path.empty() ? ": file not found" : std::string(": ") + TTF_GetError()));
    }
    reported_[bold] = true;
    return nullptr;
  }
  fonts_.push_back(std::make_unique<Font>(handle, pixelSize, bold));
  return fonts_.back().get();
}

}  // namespace render
