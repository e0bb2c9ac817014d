/*
 * Turns SVG text into an SDL surface by rewriting the root tag and handing the result to
 * SDL_image. RasterizeSvgAt sizes the tag through SvgSizedTo, then passes the new text to
 * RasterizeSvgText, which asks the raster cache before doing any work. On a miss, a scale read
 * from the root tag picks the cheaper path of a small raster stretched up, and the full raster is
 * the fallback when that path gives nothing. The scale attribute survives the resizing, so it
 * still takes effect on the rewritten text. Returned surfaces belong to the caller.
 */
#include "platform/render/SvgRaster.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/render/RasterCache.h"
#include "platform/render/SvgSize.h"

namespace render {

namespace {

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_'; }

// Where the attribute `name="..."` (either quote) sits in the tag text: from the space before
// its name to its closing quote, and its value between the quotes. False when it is not there.
struct AttributeSpan {
  // The leading space is part of the span, so erasing it leaves the neighbouring attributes
  // separated as before.
  size_t start = 0, end = 0;            // [start, end) is " name='value'"
  size_t valueStart = 0, valueEnd = 0;  // the value, quotes excluded
};

bool FindAttribute(std::string_view tag, std::string_view name, AttributeSpan& span) {
  for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
    // A match counts only after white space, so "width" is not found inside "stroke-width", and a
    // match at 0 has no byte before it to test.
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    size_t p = at + name.size();
    if (p < tag.size() && IsNameChar(tag[p])) continue;  // a longer name
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
    const size_t end = tag.find(tag[p], p + 1);
    // An unclosed quote runs to the end of the tag, so no later match could be a real attribute.
    if (end == std::string::npos) return false;
    span = {at - 1, end + 1, p + 1, end};
    return true;
  }
  return false;
}

// Removes the attribute `name="..."` from the tag text, if it is there.
void RemoveAttribute(std::string& tag, std::string_view name) {
  AttributeSpan span;
  if (FindAttribute(tag, name, span)) tag.erase(span.start, span.end - span.start);
}

// Looser than FindAttribute: the name standing alone between white space and a non-name character
// is enough, with no check for "=" or a value.
bool HasAttribute(const std::string& tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
    const size_t after = at + name.size();
    if (at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1])) && after < tag.size() && !IsNameChar(tag[after])) {
      return true;
    }
  }
  return false;
}

// std::to_string writes six decimals, so 24.5 comes as "24.500000" and leaves as "24.5". The point
// stops the zero stripping, so 100 keeps its own zeros and ends as "100".
std::string Number(float v) {
  std::string s = std::to_string(v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

// For example, <svg width="10" height="20"> with natural size 10 by 20 and target 30 by 40 becomes
// <svg viewBox="0 0 10 20" width="30" height="40" preserveAspectRatio="none">. The viewBox keeps
// the old coordinates, so the drawing scales instead of being cropped.
std::string SvgSizedTo(std::string_view svg, Vector2 natural, PixelSize size) {
  const size_t start = svg.find("<svg");
  if (start == std::string_view::npos) return {};
  const size_t end = svg.find('>', start);
  if (end == std::string_view::npos) return {};
  // The slash of "/>" is left out of the tag text, since attributes are appended to it, and is put
  // back when the tag is closed.
  const bool selfClosing = end > start && svg[end - 1] == '/';
  std::string tag(svg.substr(start + 4, (selfClosing ? end - 1 : end) - start - 4));
  // The old values go first because XML forbids the same attribute twice on one element.
  for (std::string_view name : {"width", "height", "preserveAspectRatio"}) RemoveAttribute(tag, name);
  if (!HasAttribute(tag, "viewBox")) tag += " viewBox=\"0 0 " + Number(natural.x) + " " + Number(natural.y) + "\"";
  tag += " width=\"" + std::to_string(size.width) + "\" height=\"" + std::to_string(size.height) +
         "\" preserveAspectRatio=\"none\"";
  std::string out;
  out.reserve(svg.size() + 96);
  out.append(svg.substr(0, start)).append("<svg").append(tag).append(selfClosing ? "/>" : ">");
  out.append(svg.substr(end + 1));
  return out;
}

float ReducedRasterScale(std::string_view svg) {
  const size_t start = svg.find("<svg");
  if (start == std::string_view::npos) return 1.f;
  const size_t end = svg.find('>', start);
  if (end == std::string_view::npos) return 1.f;
  const std::string_view tag = svg.substr(start + 4, end - start - 4);
  AttributeSpan span;
  if (!FindAttribute(tag, kReducedRasterAttribute, span)) return 1.f;
  // strtof needs a terminated string, which a view into the tag does not give.
  const std::string value(tag.substr(span.valueStart, span.valueEnd - span.valueStart));
  char* rest = nullptr;
  const float scale = std::strtof(value.c_str(), &rest);
  // The number must fill the value: "0.5" passes, while "0.5x" and an empty value fall back to 1.
  const bool whole = rest && rest != value.c_str() && *rest == '\0';
  return whole && scale >= kSmallestRasterScale && scale < 1.f ? scale : 1.f;
}

namespace {

// The stream reads the caller's bytes in place, so they must stay alive during the call. SDL_image
// leaves the stream open here, hence the explicit close.
SDL_Surface* Rasterize(std::string_view svg, PixelSize size) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, size.width, size.height);
  SDL_RWclose(rw);
  return surface;
}

// The picture rasterised at `scale` of `size` and stretched up to it with linear filtering.
// Null when that would not be smaller or the text has no size to stretch from.
SDL_Surface* RasterizeReduced(std::string_view svg, PixelSize size, float scale) {
  Vector2 natural;
  if (!ReadSvgSize(svg, natural)) return nullptr;
  // Rounded up and at least 1, so no side vanishes: 101 pixels at 0.5 become 51.
  const PixelSize small{std::max(1, static_cast<int>(std::ceil(static_cast<float>(size.width) * scale))),
                        std::max(1, static_cast<int>(std::ceil(static_cast<float>(size.height) * scale)))};
  // Small sizes can round back to themselves, as 1 by 1 at 0.5 does, and stretching would then
  // gain nothing.
  if (small == size) return nullptr;
  SDL_Surface* reduced = Rasterize(SvgSizedTo(svg, natural, small), small);
  if (!reduced) return nullptr;
  // The stretch needs both surfaces in the same 32-bit format, so the new one takes its format
  // from the raster.
  SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, reduced->format->format);
  if (full && SDL_SoftStretchLinear(reduced, nullptr, full, nullptr) != 0) {
    SDL_FreeSurface(full);
    full = nullptr;
  }
  SDL_FreeSurface(reduced);
  return full;
}

}  // namespace

// The cache key is the text with the size, and the text carries its own scale attribute, so
// reduced and full rasters of differing texts stay apart.
SDL_Surface* RasterizeSvgText(std::string_view svg, PixelSize size) {
  if (SDL_Surface* kept = RasterCache::Find(svg, size)) return kept;
  const float scale = ReducedRasterScale(svg);
  SDL_Surface* surface = scale < 1.f ? RasterizeReduced(svg, size, scale) : nullptr;
  if (!surface) surface = Rasterize(svg, size);
  if (surface) RasterCache::Store(svg, size, surface);
  return surface;
}

SDL_Surface* RasterizeSvgAt(std::string_view svg, Vector2 natural, PixelSize size, std::string& error) {
  if (size.width <= 0 || size.height <= 0) {
    error = "no size to rasterise at";
    return nullptr;
  }
  const std::string sized = SvgSizedTo(svg, natural, size);
  if (sized.empty()) {
    error = "not an SVG picture";
    return nullptr;
  }
  SDL_Surface* surface = RasterizeSvgText(sized, size);
  // Callers copy texel for pixel, so a raster of another size counts as a failure and is freed
  // here.
  if (surface && (surface->w != size.width || surface->h != size.height)) {
    SDL_FreeSurface(surface);
    surface = nullptr;
  }
  if (!surface) error = std::string("not a readable SVG picture ") + SDL_GetError();
  return surface;
}

}  // namespace render
