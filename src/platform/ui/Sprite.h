#pragma once
// A picture the canvas draws: a file of assets/sprites/ (SVG, rasterised at load for the
// window's pixel density; PNG also accepted), its natural size in pixels and its nine-slice
// borders (from assets/sprites/borders.json). Sprites are shared and cached by name; scene
// files name them by file name without extension ("panel", "drink_cola_back").
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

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

  // Made in code (tests, generated pictures).
  Sprite(std::string name, std::string path, Vector2 size, Vector4 border)
      : name_(std::move(name)), path_(std::move(path)), size_(size), border_(border) {}

 private:
  std::string name_, path_;
  Vector2 size_;
  Vector4 border_;
};

using SpriteRef = std::shared_ptr<Sprite>;

// The natural size an SVG file declares (width/height, else its viewBox); false if none.
bool ReadSvgSize(const std::string& svgText, Vector2& size);

template <>
struct FieldCodec<SpriteRef> {
  static Json Save(const SpriteRef& v, RefContext&) { return v ? Json(v->name()) : Json(nullptr); }
  static bool Load(const Json& j, SpriteRef& v, RefContext&, std::string& error);
};
