/*
 * Resolves a sprite name to a picture file, a natural size and a nine-slice border, and shares one
 * Sprite per name through a cache. Each sprite then finds its textures on demand, by canvas scale
 * in TextureFor or by exact pixel size in TextureAtSize. Separately it can keep a grid of alpha
 * values, which ReadTexelAlpha and ReadAlpha need before they can answer.
 */
#include "platform/ui/Sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/engine/ReflectionJson.h"
#include "platform/engine/Assets.h"
#include "platform/engine/RegularFile.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/Log.h"
#include "platform/render/Device.h"
#include "platform/render/ImageFile.h"
#include "platform/render/SvgSize.h"
#include "platform/render/TextureCache.h"

namespace {

// Holds owning references, so a loaded sprite lives at least until ClearCache. Failed loads are
// not stored and are tried and logged again on each request.
std::map<std::string, SpriteRef>& Cache() {
  static std::map<std::string, SpriteRef> cache;
  return cache;
}

// The name becomes part of a path under sprites/, so separators, colons, null characters and ".."
// are refused to keep the lookup inside that folder.
bool SafeName(const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos) return false;
  return name.find_first_of("/\\:") == std::string::npos && name.find('\0') == std::string::npos;
}

std::optional<Json>& BordersRef() {
  static std::optional<Json> borders;
  return borders;
}

// The nine-slice table, read once. A damaged table is reported and read as empty: the
// sprites then draw without borders.
const Json& Borders() {
  std::optional<Json>& borders = BordersRef();
  if (borders) return *borders;
  // An empty table is stored before reading, so every early return below leaves a usable one and
  // the file is not read again until ClearCache.
  borders = Json::object();
  const auto file = Assets::Path("sprites/borders.json");
  auto text = Assets::ReadText(file);
  if (!text) return *borders;
  Json j;
  std::string why;
  if (!JsonText::Parse(*text, j, why) || !j.is_object()) {
    Log::Error(file.string() + ": /: expected " + (why.empty() ? "an object of sprite names" : why) +
               "; sprites are drawn without nine-slice borders");
    return *borders;
  }
  borders = std::move(j);
  return *borders;
}

Vector4 BorderOf(const std::string& name) {
  const Json& b = Borders();
  auto it = b.find(name);
  if (it == b.end()) return {};
  Vector4 border;
  std::string error;
  // Fills four consecutive floats starting at border.x, so the order in the file has to match the
  // member order of Vector4.
  if (!detail::LoadFloats(JsonIn{*it}, &border.x, 4, error, "an array of 4 numbers (left, bottom, right, top)")) {
    Log::Error(Assets::Path("sprites/borders.json").string() + ": /" + name + ": expected " + error);
    return {};
  }
  return border;
}

// Decodes the whole picture just to learn its size, then frees it. `size` is left untouched on
// failure.
bool PngSize(const std::filesystem::path& path, Vector2& size) {
  if (!RegularFile::Kind(path).empty()) return false;  // SDL_image would wait on a named pipe
  SDL_Surface* s = IMG_Load(path.string().c_str());
  if (!s) return false;
  size = Vector2{static_cast<float>(s->w), static_cast<float>(s->h)};
  SDL_FreeSurface(s);
  return true;
}

}  // namespace

bool ReadSvgSize(const std::string& svg, Vector2& size) { return render::ReadSvgSize(svg, size); }

SpriteRef Sprite::Load(const std::string& name) {
  if (auto it = Cache().find(name); it != Cache().end()) return it->second;
  if (!SafeName(name)) {
    Log::Error("Bad sprite name \"" + name + "\"");
    return nullptr;
  }
  const auto svg = Assets::Path("sprites/" + name + ".svg");
  const auto png = Assets::Path("sprites/" + name + ".png");
  Vector2 size;
  std::string path;
  // The SVG wins when both files exist, and one without a readable size fails the load instead of
  // falling back to the PNG.
  if (auto text = Assets::ReadText(svg)) {
    std::string why;
    if (!render::ReadSvgSize(*text, size, &why)) {
      Log::Error("Sprite " + svg.string() + ": expected a size on its <svg> element: " + why);
      return nullptr;
    }
    path = svg.string();
  } else if (PngSize(png, size)) {
    path = png.string();
  } else {
    Log::Error("No sprite named \"" + name + "\" in " + Assets::Path("sprites").string());
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>(name, path, size, BorderOf(name));
  Cache()[name] = sprite;
  return sprite;
}

// Sprites still referenced elsewhere survive, but the next Load of the same name builds a separate
// object and reads the border table again.
void Sprite::ClearCache() {
  Cache().clear();
  BordersRef().reset();
}

void FieldCodec<SpriteRef>::Save(const SpriteRef& v, JsonOut& out, RefContext&) {
  out.json = v ? Json(v->name()) : Json(nullptr);
}

bool FieldCodec<SpriteRef>::Load(const JsonIn& in, SpriteRef& v, RefContext&, std::string& error) {
  const Json& j = in.json;
  if (j.is_null()) {
    v.reset();
    return true;
  }
  if (!j.is_string()) {
    error = "a sprite name (a file of assets/sprites without extension) or null";
    return false;
  }
  // A name that does not load leaves `v` null, whereas a value of the wrong type returned above
  // without touching it.
  v = Sprite::Load(j.get<std::string>());
  if (!v) {
    error = "an existing sprite (no sprite \"" + j.get<std::string>() + "\")";
    return false;
  }
  return true;
}

const render::Texture* Sprite::TextureFor(render::Device& device, float scale) {
  // Scales are compared in thousandths, so tiny float differences do not cause a reload: 1.5 and
  // 1.5004 both give 1500.
  const int scaleKey = static_cast<int>(std::lround(scale * 1000.f));
  if (textureDevice_ == &device && textureScale_ == scaleKey) {
    // A failure is remembered only for this device and scale; a change of either tries the file
    // again.
    if (textureFailed_) return nullptr;
    if (auto held = texture_.lock()) return held.get();  // the cache still has it
  }
  render::TextureRef texture = device.Textures().Load(path_, scale);
  texture_ = texture;
  textureDevice_ = &device;
  textureScale_ = scaleKey;
  textureFailed_ = texture == nullptr;
  return texture.get();  // the cache keeps it alive
}

// Keeps up to kSizesKept textures by owning reference, most recently used first. A returned
// pointer can therefore go stale once enough other sizes have been requested.
const render::Texture* Sprite::TextureAtSize(render::Device& device, int width, int height) {
  for (int i = 0; i < kSizesKept; ++i) {
    SizedTexture& entry = sized_[i];
    if (!entry.texture || entry.width != width || entry.height != height || !entry.texture->BelongsTo(device)) continue;
    // Moves the hit to the front and shifts the ones before it back by one: A B C with a hit on C
    // becomes C A B.
    std::rotate(sized_, sized_ + i, sized_ + i + 1);  // most recent first
    return sized_[0].texture.get();
  }
  // Checked after the search, so sizes already held are still served once another size has failed.
  if (sizedFailed_) return nullptr;
  render::TextureRef texture = device.Textures().LoadSized(path_, {width, height});
  if (!texture) {
    sizedFailed_ = true;  // the file is broken at every size (logged once by the cache)
    return nullptr;
  }
  // Brings the last, least recently used entry to the front, where the new texture replaces it.
  std::rotate(sized_, sized_ + kSizesKept - 1, sized_ + kSizesKept);
  sized_[0] = {std::move(texture), width, height};
  return sized_[0].texture.get();
}

bool Sprite::KeepPixels(std::string& error) {
  if (pixelsKept()) return true;
  if (path_.empty()) {
    error = "sprite \"" + name_ + "\" has no picture file";
    return false;
  }
  render::ImageFile image = render::ReadImageFile(path_, 1.f);
  if (!image.surface) {
    error = path_ + ": " + image.error;
    return false;
  }
  // RGBA32 means the bytes lie in the order red, green, blue, alpha on any platform, which
  // KeepPixelsFrom relies on to find alpha at offset 3.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image.surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(image.surface);
  if (!rgba) {
    error = path_ + ": " + SDL_GetError();
    return false;
  }
  SDL_LockSurface(rgba);
  std::vector<std::uint8_t> packed(static_cast<size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y) {
    // Copied row by row because a surface's pitch may exceed width * 4, while KeepPixelsFrom
    // expects rows without padding.
    std::memcpy(packed.data() + static_cast<size_t>(y) * rgba->w * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  KeepPixelsFrom(rgba->w, rgba->h, packed.data());
  SDL_FreeSurface(rgba);
  return true;
}

// Keeps only the alpha bytes and flips the rows, so row 0 is the bottom one: in a picture 4 high,
// source row 0 lands in row 3. The caller's buffer is not needed afterwards.
void Sprite::KeepPixelsFrom(int width, int height, const std::uint8_t* rgba) {
  alphaWidth_ = std::max(width, 0);
  alphaHeight_ = std::max(height, 0);
  alpha_.assign(static_cast<size_t>(alphaWidth_) * alphaHeight_, 0);
  for (int y = 0; y < alphaHeight_; ++y) {
    const int fromBottom = alphaHeight_ - 1 - y;
    for (int x = 0; x < alphaWidth_; ++x) {
      alpha_[static_cast<size_t>(fromBottom) * alphaWidth_ + x] = rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
    }
  }
}

// False means no pixels are kept. A texel outside the picture is a valid question with the answer
// 0.
bool Sprite::ReadTexelAlpha(int x, int y, float& alpha) const {
  if (!pixelsKept()) return false;
  alpha = 0;
  if (x < 0 || y < 0 || x >= alphaWidth_ || y >= alphaHeight_) return true;
  alpha = alpha_[static_cast<size_t>(y) * alphaWidth_ + x] / 255.f;
  return true;
}

bool Sprite::ReadAlpha(float u, float v, float& alpha) const {
  if (!pixelsKept()) return false;
  // Written as a negated range test so that NaN also counts as outside.
  if (!(u >= 0 && u <= 1 && v >= 0 && v <= 1)) {
    alpha = 0;
    return true;
  }
  // u = 1 would land one past the end: at width 64 it gives 64, which is pulled back to column 63.
  const int x = std::min(static_cast<int>(u * alphaWidth_), alphaWidth_ - 1);
  const int y = std::min(static_cast<int>(v * alphaHeight_), alphaHeight_ - 1);
  return ReadTexelAlpha(x, y, alpha);
}
