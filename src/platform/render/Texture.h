#pragma once
// A picture on the GPU (or in the software renderer) of one Device, with the sizes the canvas
// needs: its natural (authored) size in pixels, which layout and nine-slice borders use, and
// its raster size, the pixels actually stored (natural size × pixel density for SVG files).
// Optionally it keeps an RGBA copy of its pixels on the CPU so a shaped button can ask for the
// alpha under a point; on a device that draws on the CPU it always does, since it draws from it.
// A picture whose every texel is opaque is marked so, and draws without blending.
//
// A texture belongs to the device that made it and draws only there. It may outlive the
// device safely (it then holds nothing: the renderer freed it), but it is useless by then.
// On a device that draws on the CPU the renderer's texture is made only when something asks
// for it (a window that falls back to drawing through its renderer): the CPU draws from the
// kept pixels, and a start would otherwise copy every picture once more for nothing.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/RenderTypes.h"

namespace render {

class Device;

namespace detail {
// Shared between a device and its textures so a texture can tell whether its renderer lives.
struct DeviceLink {
  Device* device = nullptr;
};
}  // namespace detail

class Texture {
 public:
  // From any SDL surface (not freed here). `naturalSize` is the authored size; pass the
  // surface's own size for pictures that were not scaled. Null (logged) if SDL fails.
  static std::unique_ptr<Texture> FromSurface(Device& device, SDL_Surface* surface, Vector2 naturalSize,
                                              bool keepPixels = false);
  // The same, but on a device that draws on the CPU the texture may take `surface` over as its
  // pixels instead of copying them (it then sets `surface` to null); the caller frees what is
  // left, as always.
  static std::unique_ptr<Texture> FromSurfaceTaken(Device& device, SDL_Surface*& surface, Vector2 naturalSize,
                                                   bool keepPixels = false);
  // From tightly packed RGBA8 rows, top row first; the natural size is width × height.
  static std::unique_ptr<Texture> FromPixels(Device& device, int width, int height, const uint8_t* rgba,
                                             bool keepPixels = false);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // The renderer's texture (made now if it was left for later), or null when the device is
  // gone or SDL fails.
  SDL_Texture* Handle() const;
  // The device that made it is still there.
  bool Usable() const;
  Vector2 NaturalSize() const { return naturalSize_; }
  PixelSize RasterSize() const { return rasterSize_; }

  // Keeps (or replaces) the CPU copy from a surface of the same raster size; false otherwise.
  bool KeepPixelsOf(SDL_Surface* surface);
  // A copy was asked for (ReadAlpha answers).
  bool HasPixels() const { return pixelsAsked_; }
  // The CPU copy, kept on request or for a device that draws on the CPU: RGBA8 rows top to
  // bottom, or null.
  const std::uint8_t* Pixels() const { return pixels_ ? static_cast<const std::uint8_t*>(pixels_->pixels) : nullptr; }
  // No texel of the picture lets anything behind it show.
  bool Opaque() const { return opaque_; }
  // Through the renderer, the convex part of the picture that shows (see ShownHull.h), in
  // texture coordinates; empty when the whole rectangle is drawn.
  const std::vector<Vector2>& ShownPart() const { return shownPart_; }
  // The picture holds nothing but soft gradients (it was allowed a reduced raster): drawn
  // turned on the CPU it needs no mixing between texels, since it has no edges to step.
  bool SoftContent() const { return softContent_; }
  void SetSoftContent(bool soft) { softContent_ = soft; }
  // Replaces the whole picture with RGBA8 rows of the raster size; false if SDL fails.
  bool Update(const std::uint8_t* rgba);
  // Made by `device`, which is still there.
  bool BelongsTo(const Device& device) const;
  // The alpha (0..1) of the texel at texture coordinates (u, v) (u to the right, v down, the
  // nearest texel). Outside 0..1 it is 0: nothing is there. False when no pixels were kept.
  bool ReadAlpha(float u, float v, float& alpha) const;

 private:
  Texture(std::weak_ptr<detail::DeviceLink> link, SDL_Texture* texture, Vector2 naturalSize, PixelSize rasterSize);
  // The renderer's texture made from the kept pixels; null (logged once) if SDL fails.
  SDL_Texture* MakeHandle() const;
  // The device may still draw from the picture (its frame drawn in bands from the pixels, or its
  // noted draws from the texture): it draws what it noted first.
  void DrawWhatUsesThePixels() const;
  // Counts a picture sent to the renderer in its device's frame statistics.
  void NoteUpload() const;
  // Keeps `surface` itself as the pixels (it must be RGBA32 without padding).
  void AdoptPixels(SDL_Surface* surface);
  static std::unique_ptr<Texture> OnCpu(Device& device, SDL_Surface*& surface, Vector2 naturalSize, bool keepPixels,
                                        bool mayTake);

  std::weak_ptr<detail::DeviceLink> link_;
  mutable SDL_Texture* texture_ = nullptr;  // made on first use on a device that draws on the CPU
  mutable bool handleFailed_ = false;
  Vector2 naturalSize_;
  PixelSize rasterSize_;
  bool opaque_ = false;
  std::vector<Vector2> shownPart_;
  bool softContent_ = false;
  bool pixelsAsked_ = false;
  // RGBA32 rows top to bottom without padding, null unless kept (owned).
  SDL_Surface* pixels_ = nullptr;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace render
