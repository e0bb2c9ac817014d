/*
 * Turns a picture file into an SDL surface with its authored size, or into an error text with a
 * null surface. An SVG is read whole into memory, searched for its root element, measured and then
 * rasterised, either by a scale or to exact pixels; other formats go to SDL_image as they are.
 * ReadImageFileSized hands over to the scaled readers when it has nothing to stretch. No state is
 * kept between calls.
 */
#include "platform/render/ImageFile.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/engine/Assets.h"
#include "platform/engine/RegularFile.h"
#include "platform/render/SvgSize.h"

#include "platform/render/SvgRaster.h"

namespace render {

namespace {

bool ReadWholeFile(const std::string& path, std::string& out) {
  auto text = Assets::ReadText(path);  // plain files only: a named pipe would block the read
  if (!text) return false;
  out = std::move(*text);
  return true;
}

// Rounds to the nearest pixel: 24 at scale 1.5 gives 36, while 3 at scale 0.1 rounds to 0 and is
// raised to 1.
int RasterLength(float natural, float scale) { return std::max(1, static_cast<int>(std::lround(natural * scale))); }

ImageFile ReadSvg(const std::string& path, float rasterScale) {
  ImageFile image;
  std::string text;
  if (!ReadWholeFile(path, text)) {
    image.error = "file not found";
    return image;
  }
  // Text with no <svg> element is refused here: SDL2_image's rasteriser would fail on it too,
  // and leaks a little while doing so.
  if (text.find("<svg") == std::string::npos) {
    image.error = "not an SVG picture";
    return image;
  }
  image.softContent = ReducedRasterScale(text) < 1.f;
  Vector2 natural;
  const bool sized = ParseSvgSize(text, natural);
  if (sized) {
    image.surface = RasterizeSvgText(text, {RasterLength(natural.x, rasterScale), RasterLength(natural.y, rasterScale)});
  } else {
    // The stream reads straight from `text` without copying it, so `text` has to outlive `rw`.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    // No size we can read: let the rasteriser tell it, then draw again at scale if needed.
    image.surface = IMG_LoadSizedSVG_RW(rw, 0, 0);
    if (image.surface) natural = {static_cast<float>(image.surface->w), static_cast<float>(image.surface->h)};
    if (image.surface && rasterScale != 1.f) {
      SDL_FreeSurface(image.surface);
      // The first load read the stream to its end; without the rewind the second would find no
      // document.
      SDL_RWseek(rw, 0, RW_SEEK_SET);
      image.surface =
          IMG_LoadSizedSVG_RW(rw, RasterLength(natural.x, rasterScale), RasterLength(natural.y, rasterScale));
    }
    SDL_RWclose(rw);
  }
  // An empty surface counts as a failure, so callers need to test only for null.
  if (image.surface && (image.surface->w <= 0 || image.surface->h <= 0)) {
    SDL_FreeSurface(image.surface);
    image.surface = nullptr;
  }
  if (!image.surface) image.error = std::string("not a readable SVG picture ") + SDL_GetError();
  image.naturalSize = natural;
  return image;
}

}  // namespace

bool IsSvgPath(std::string_view path) {
  if (path.size() < 4) return false;
  std::string ext(path.substr(path.size() - 4));
  // The cast to unsigned char matters: tolower is undefined for the negative values that bytes of
  // UTF-8 names can have.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".svg";
}

bool ParseSvgSize(std::string_view svg, Vector2& size) { return ReadSvgSize(svg, size); }

ImageFile ReadImageFileSized(const std::string& path, PixelSize size) {
  if (!IsSvgPath(path) || size.width <= 0 || size.height <= 0) return ReadImageFile(path, 1.f);
  ImageFile image;
  std::string text;
  if (!ReadWholeFile(path, text)) {
    image.error = "file not found";
    return image;
  }
  Vector2 natural;
  if (text.find("<svg") == std::string::npos) {
    image.error = "not an SVG picture";
    return image;
  }
  if (!ParseSvgSize(text, natural)) return ReadSvg(path, 1.f);  // no size of its own to stretch from
  image.naturalSize = natural;
  image.softContent = ReducedRasterScale(text) < 1.f;
  // Each axis has its own scale: a 100 × 50 picture asked for at 200 × 200 is stretched 2 times
  // across and 4 times down.
  image.surface = RasterizeSvgAt(text, natural, size, image.error);
  return image;
}

ImageFile ReadImageFile(const std::string& path, float rasterScale) {
  // Written as a negation so that NaN, which fails every comparison, also becomes 1.
  if (!(rasterScale > 0)) rasterScale = 1;
  if (IsSvgPath(path)) return ReadSvg(path, rasterScale);
  ImageFile image;
  if (const std::string kind = RegularFile::Kind(path); !kind.empty()) {
    image.error = "it is " + kind;  // SDL_image would wait on a named pipe for ever
    return image;
  }
  image.surface = IMG_Load(path.c_str());
  if (!image.surface) {
    image.error = SDL_GetError();
    return image;
  }
  image.naturalSize = {static_cast<float>(image.surface->w), static_cast<float>(image.surface->h)};
  return image;
}

}  // namespace render
