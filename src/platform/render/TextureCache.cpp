/*
 * Reads picture files into textures and remembers both the results and the failures. Load holds
 * its textures strongly until Clear, keyed by path and scale, while LoadSized keeps weak
 * references keyed by path and exact pixel size. Both look for a cached texture first, then for a
 * remembered failure, and only then read the file.
 */
#include "platform/render/TextureCache.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/render/Device.h"
#include "platform/render/ImageFile.h"

namespace render {

TextureCache::Key TextureCache::MakeKey(const std::string& path, float rasterScale) {
  const bool scalable = IsSvgPath(path) && rasterScale > 0;
  // 1.5 and 1.5004 both become 1500. The file is then rasterised at key.second / 1000, not at the
  // scale asked for, so the picture doesn't depend on which caller came first.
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
      ++filesRead_;
      // Read at the entry's own scale, because KeepPixelsOf refuses a surface of another raster
      // size. If this fails, the texture is still returned and draws as before, just without
      // pixels to ask.
      ImageFile image = ReadImageFile(path, key.second / 1000.f);
      if (!image.surface || !texture->KeepPixelsOf(image.surface)) {
        Log::Error("Texture pixels could not be kept: " + path);
      }
      SDL_FreeSurface(image.surface);
    }
    return texture;
  }
  if (failed_.count(key)) return nullptr;

  ++filesRead_;
  ImageFile image = ReadImageFile(path, key.second / 1000.f);
  TextureRef texture;
  if (image.surface) texture = Texture::FromSurfaceTaken(device_, image.surface, image.naturalSize, options.keepPixels);
  if (texture) texture->SetSoftContent(image.softContent);
  // Null here if the texture took the surface over, otherwise still ours to free.
  SDL_FreeSurface(image.surface);
  if (!texture) {
    Log::Error("Texture could not be loaded: " + path + ": " + (image.error.empty() ? "renderer failed" : image.error));
    failed_[key] = true;
    return nullptr;
  }
  textures_[key] = texture;
  return texture;
}

TextureRef TextureCache::LoadSized(const std::string& path, PixelSize size) {
  if (!IsSvgPath(path)) return Load(path, 1.f);
  SizedKey key{path, {size.width, size.height}};
  if (auto found = sized_.find(key); found != sized_.end()) {
    if (TextureRef held = found->second.lock()) return held;
  }
  // MakeKey never yields a scale of -1, so this entry can't clash with a failure from Load. It
  // carries no size: one failure answers for every size of that path.
  const Key failure{path, -1};
  if (failed_.count(failure)) return nullptr;
  ++filesRead_;
  ImageFile image = ReadImageFileSized(path, size);
  TextureRef texture;
  if (image.surface) texture = Texture::FromSurfaceTaken(device_, image.surface, image.naturalSize);
  if (texture) texture->SetSoftContent(image.softContent);
  SDL_FreeSurface(image.surface);
  if (!texture) {
    Log::Error("Texture could not be loaded: " + path + ": " + (image.error.empty() ? "renderer failed" : image.error));
    failed_[failure] = true;
    return nullptr;
  }
  // Entries whose texture has died are dropped before each insertion, which keeps the map from
  // growing with sizes no longer in use.
  std::erase_if(sized_, [](const auto& entry) { return entry.second.expired(); });
  sized_[std::move(key)] = texture;
  return texture;
}

void TextureCache::Clear() {
  sized_.clear();
  textures_.clear();
  failed_.clear();
}

}  // namespace render
