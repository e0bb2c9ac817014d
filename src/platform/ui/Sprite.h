#pragma once
// A picture the canvas draws: a file of assets/sprites/ (SVG, rasterised at load for the
// window's pixel density; PNG also accepted), its natural size in pixels and its nine-slice
// borders (from assets/sprites/borders.json). Sprites are shared and cached by name; scene
// files name them by file name without extension ("panel", "drink_cola_back").
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

namespace render {
class Device;
class Texture;
}  // namespace render

struct PixelCount {
  int width = 0, height = 0;
};

class Sprite {
 public:
  // The cached sprite, or null (logged) when the name is bad or no such file exists.
  static std::shared_ptr<Sprite> Load(const std::string& name);
  static void ClearCache();  // tests

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  Vector2 size() const { return size_; }      // natural size in pixels
  Vector4 border() const { return border_; }  // left, bottom, right, top, in pixels
  bool hasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }

  // The sprite's rectangle in its texture, in pixels (the whole picture: one sprite a file).
  Rect textureRect() const { return Rect{0, 0, size_.x, size_.y}; }

  // The picture on `device`, rasterised at `scale` × its natural size (the canvas scale, so
  // one sprite pixel covers scale screen pixels). Loaded once through the device's texture
  // cache and remembered here, so steady frames allocate nothing. Null when it can't load.
  const render::Texture* TextureFor(render::Device& device, float scale);
  // The picture on `device` rasterised at exactly `width` × `height` pixels, the size it is
  // drawn at, so drawing it copies texel for pixel. The last few sizes asked for are kept
  // here (a picture drawn at a steady size is rasterised once); null when it can't load.
  const render::Texture* TextureAtSize(render::Device& device, int width, int height);

  // A CPU copy of the alpha channel at the natural size, for hit tests of shaped buttons.
  // False with `error` saying why when the picture cannot be read.
  bool KeepPixels(std::string& error);
  // The same from RGBA8 rows given in code (top row first).
  void KeepPixelsFrom(int width, int height, const std::uint8_t* rgba);
  bool pixelsKept() const { return !alpha_.empty(); }
  PixelCount pixelCount() const { return {alphaWidth_, alphaHeight_}; }
  // The alpha (0..1) of the texel at (x, y), counted from the bottom-left as the layout is.
  // Outside the picture it is 0. False when no pixels were kept.
  bool ReadTexelAlpha(int x, int y, float& alpha) const;
  // The same at u, v in 0..1 (u to the right, v up), the nearest texel.
  bool ReadAlpha(float u, float v, float& alpha) const;

  // Made in code (tests, generated pictures).
  Sprite(std::string name, std::string path, Vector2 size, Vector4 border)
      : name_(std::move(name)), path_(std::move(path)), size_(size), border_(border) {}

 private:
  std::string name_, path_;
  Vector2 size_;
  Vector4 border_;

  // The last texture handed out: the device's cache owns it, so it expires with the cache.
  std::weak_ptr<render::Texture> texture_;
  const render::Device* textureDevice_ = nullptr;
  int textureScale_ = 0;  // thousandths
  bool textureFailed_ = false;

  // The pictures at the sizes drawn lately, the most recent first.
  struct SizedTexture {
    std::shared_ptr<render::Texture> texture;
    int width = 0, height = 0;
  };
  static constexpr int kSizesKept = 4;
  SizedTexture sized_[kSizesKept];
  bool sizedFailed_ = false;

  std::vector<std::uint8_t> alpha_;  // rows bottom to top
  int alphaWidth_ = 0, alphaHeight_ = 0;
};

using SpriteRef = std::shared_ptr<Sprite>;

// The natural size an SVG file declares (width/height, else its viewBox); false if none.
bool ReadSvgSize(const std::string& svgText, Vector2& size);

template <>
struct FieldCodec<SpriteRef> {
  static void Save(const SpriteRef& v, JsonOut& out, RefContext&);
  static bool Load(const JsonIn& j, SpriteRef& v, RefContext&, std::string& error);
};
