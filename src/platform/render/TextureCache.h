#pragma once
// Pictures loaded from files, cached by (path, raster scale).
//
// SVG files are rasterised at load at natural size × raster scale (use the device's
// PixelDensity() so sprites stay sharp on dense screens); PNG and other formats are kept as
// stored and share one entry whatever scale is asked for. A missing or broken file logs one
// error line ("Texture could not be loaded: <path>: <why>") and gives null; the caller draws
// nothing. The failure is remembered, so asking again returns null without a new line.
#include <map>
#include <string>
#include <utility>

#include "platform/render/Texture.h"

namespace render {

class Device;

struct TextureLoadOptions {
  // Keep an RGBA copy on the CPU for Texture::ReadAlpha (shaped buttons). A texture cached
  // without it gains the copy when a later load asks for it.
  bool keepPixels = false;
};

class TextureCache {
 public:
  explicit TextureCache(Device& device) : device_(device) {}

  // The cached texture for (path, rasterScale), loading it on first use; null on failure.
  TextureRef Load(const std::string& path, float rasterScale, TextureLoadOptions options = {});
  // The same at the device's pixel density.
  TextureRef Load(const std::string& path, TextureLoadOptions options = {});
  // The picture at exactly `size` pixels, an SVG stretched to it (other formats as stored),
  // for pictures rasterised at the size they are drawn on screen. The cache only remembers
  // such a texture while someone holds it, so sizes that come and go do not pile up.
  TextureRef LoadSized(const std::string& path, PixelSize size);

  // Forgets every entry and failure. Textures still held elsewhere stay valid.
  void Clear();
  std::size_t Count() const { return textures_.size(); }
  // How many times a picture was read from its file (rasterised or read from the raster
  // cache): what a frame that finds its pictures ready does not do.
  std::size_t FilesRead() const { return filesRead_; }

 private:
  // The scale in thousandths, so nearly equal scales share an entry; 1000 for non-SVG files.
  using Key = std::pair<std::string, int>;
  static Key MakeKey(const std::string& path, float rasterScale);

  using SizedKey = std::pair<std::string, std::pair<int, int>>;

  Device& device_;
  std::map<Key, TextureRef> textures_;
  std::map<SizedKey, std::weak_ptr<Texture>> sized_;
  std::map<Key, bool> failed_;
  std::size_t filesRead_ = 0;
};

}  // namespace render
