#include "platform/render/TextureCache.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/render/Device.h"
#include "platform/render/ImageFile.h"

namespace render {

TextureCache::Key TextureCache::MakeKey(const std::string& path, float rasterScale) {
  const bool scalable = IsSvgPath(path) && rasterScale > 0;
  return {path, scalable ? static_cast<int>(std::lround(rasterScale * 1000.f)) : 1000};
}

TextureRef TextureCache::Load(const std::string& path, TextureLoadOptions options) {
  return Load(path, device_.PixelDensity(), options);
}

TextureRef TextureCache::Load(const std::string& path, float rasterScale, TextureLoadOptions options) {
  const Key key = MakeKey(path, rasterScale);
  if (auto found = textures_.find(key); found != textures_.end()) {
    const TextureRef& texture = found->second;
    if (options.keepPixels && !texture->HasPixels()) {
      ImageFile image = ReadImageFile(path, key.second / 1000.f);
      if (!image.surface || !texture->KeepPixelsOf(image.surface)) {
        Log::Error("Texture pixels could not be kept: " + path);
      }
      SDL_FreeSurface(image.surface);
    }
    return texture;
  }
  if (failed_.count(key)) return nullptr;

  ImageFile image = ReadImageFile(path, key.second / 1000.f);
  TextureRef texture;
  if (image.surface) texture = Texture::FromSurface(device_, image.surface, image.naturalSize, options.keepPixels);
  SDL_FreeSurface(image.surface);
  if (!texture) {
    Log::Error("Texture could not be loaded: " + path + ": " + (image.error.empty() ? "renderer failed" : image.error));
    failed_[key] = true;
    return nullptr;
  }
  textures_[key] = texture;
  return texture;
}

void TextureCache::Clear() {
  textures_.clear();
  failed_.clear();
}

}  // namespace render
