/*
 * Turns SDL surfaces or raw RGBA rows into pictures a device can draw, by one of two routes. A
 * device that draws through its renderer gets an SDL texture at once, plus a kept pixel copy on
 * request; one that draws on the CPU gets the pixels alone, and Handle makes an SDL texture from
 * them later. Both routes record whether the picture is opaque, so this must be worked out again
 * whenever the pixels change. The weak link to the device is locked before the device is touched,
 * since a texture may outlive it.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/render/Device.h"
#include "platform/render/ShownHull.h"

namespace render {

Texture::Texture(std::weak_ptr<detail::DeviceLink> link, SDL_Texture* texture, Vector2 naturalSize,
                 PixelSize rasterSize)
    : link_(std::move(link)), texture_(texture), naturalSize_(naturalSize), rasterSize_(rasterSize) {}

// SDL frees a renderer's textures along with the renderer, so the handle is destroyed only while
// the device lives; destroying it later would free it twice. The kept surface belongs to no
// renderer and is freed either way (SDL accepts null).
Texture::~Texture() {
  if (auto link = link_.lock(); link && link->device) {
    link->device->Forget(this);
    if (texture_) SDL_DestroyTexture(texture_);
  }
  SDL_FreeSurface(pixels_);
}

SDL_Texture* Texture::Handle() const {
  // Only a texture made on the CPU route gets here with pixels but no handle. The failure flag
  // stops a failed creation from being tried, and logged, at each call.
  if (!texture_ && !handleFailed_ && pixels_) texture_ = MakeHandle();
  return texture_;
}

bool Texture::Usable() const {
  const auto link = link_.lock();
  return link && link->device;
}

SDL_Texture* Texture::MakeHandle() const {
  const auto link = link_.lock();
  if (!link || !link->device) return nullptr;
  SDL_Texture* handle = SDL_CreateTexture(link->device->Renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          rasterSize_.width, rasterSize_.height);
  if (!handle || SDL_UpdateTexture(handle, nullptr, pixels_->pixels, pixels_->pitch) != 0) {
    Log::Error(std::string("Texture could not be created: ") + SDL_GetError());
    if (handle) SDL_DestroyTexture(handle);
    handleFailed_ = true;
    return nullptr;
  }
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  // Counted here because creation on first use bypasses the count in FromSurface.
  ++link->device->stats_.uploads;
  return handle;
}

namespace {

// Expects rows without padding: the alpha of texel i is byte i * 4 + 3, so texel 2 is judged by
// byte 11. No texels at all count as opaque.
bool AllOpaque(const std::uint8_t* rgba, std::size_t texels) {
  for (std::size_t i = 0; i < texels; ++i) {
    if (rgba[i * 4 + 3] != 255) return false;
  }
  return true;
}

// The surface itself when it is RGBA32 already (pictures come so), else an RGBA32 copy that
// the caller frees; null if SDL fails.
SDL_Surface* AsRgba(SDL_Surface* surface) {
  if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
  return SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
}

// Whether every texel of the surface is opaque (a format without alpha always is).
bool SurfaceOpaque(SDL_Surface* surface) {
  if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !surface->format->Amask) return true;
  SDL_Surface* rgba = AsRgba(surface);
  // Without a readable copy the answer is the cautious one: a picture wrongly called opaque would
  // be drawn without blending and hide what lies behind it.
  if (!rgba) return false;
  bool opaque = true;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h && opaque; ++y) {
    // Checked row by row because the surface may pad its rows: the pitch finds each row, and only
    // its w texels are read.
    opaque = AllOpaque(static_cast<const std::uint8_t*>(rgba->pixels) + rgba->pitch * y, static_cast<std::size_t>(rgba->w));
  }
  SDL_UnlockSurface(rgba);
  if (rgba != surface) SDL_FreeSurface(rgba);
  return opaque;
}

// The part of the surface's picture that shows, as ShownHull finds it.
std::vector<Vector2> SurfaceShownPart(SDL_Surface* surface) {
  SDL_Surface* rgba = AsRgba(surface);
  if (!rgba) return {};
  SDL_LockSurface(rgba);
  std::vector<Vector2> part = ShownHull::Of(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
  SDL_UnlockSurface(rgba);
  // AsRgba may have handed back the caller's own surface, which must not be freed here.
  if (rgba != surface) SDL_FreeSurface(rgba);
  return part;
}

}  // namespace

void Texture::DrawWhatUsesThePixels() const {
  if (auto link = link_.lock(); link && link->device) link->device->DrawNoted();
}

void Texture::NoteUpload() const {
  if (auto link = link_.lock(); link && link->device) ++link->device->stats_.uploads;
}

bool Texture::BelongsTo(const Device& device) const {
  const auto link = link_.lock();
  return link && link->device == &device;
}

// Expects width * height * 4 bytes without padding. The renderer's texture and the kept pixels are
// both replaced, whichever exist, so that drawing and ReadAlpha agree on the picture.
bool Texture::Update(const std::uint8_t* rgba) {
  if (!rgba) return false;
  // Must come before anything is overwritten: draws already noted would otherwise show the new
  // picture instead of the one they were noted with.
  DrawWhatUsesThePixels();
  // A texture not made yet is made from the pixels when it is.
  const bool updated = !texture_ || SDL_UpdateTexture(texture_, nullptr, rgba, rasterSize_.width * 4) == 0;
  if (texture_) NoteUpload();
  const std::size_t texels = static_cast<std::size_t>(rasterSize_.width) * rasterSize_.height;
  opaque_ = AllOpaque(rgba, texels);
  if (texture_) shownPart_ = opaque_ ? std::vector<Vector2>{} : ShownHull::Of(rgba, rasterSize_.width, rasterSize_.height, rasterSize_.width * 4);
  // One block copy is enough because kept pixels have no row padding, which KeepPixelsOf and
  // Adoptable both check.
  if (pixels_) std::memcpy(pixels_->pixels, rgba, texels * 4);
  return updated;
}

namespace {

// A surface whose pixel memory is its own, laid out as kept pixels are.
bool Adoptable(const SDL_Surface* surface) {
  return surface->format->format == SDL_PIXELFORMAT_RGBA32 && surface->pitch == surface->w * 4 &&
         (surface->flags & (SDL_PREALLOC | SDL_RLEACCEL)) == 0 && surface->refcount == 1;
}

}  // namespace

std::unique_ptr<Texture> Texture::OnCpu(Device& device, SDL_Surface*& surface, Vector2 naturalSize, bool keepPixels,
                                        bool mayTake) {
  std::unique_ptr<Texture> texture(new Texture(device.link_, nullptr, naturalSize, {surface->w, surface->h}));
  if (mayTake && Adoptable(surface)) {
    texture->AdoptPixels(surface);
    // The texture owns the surface now; with the pointer nulled, the caller's usual
    // SDL_FreeSurface does nothing.
    surface = nullptr;
  } else if (!texture->KeepPixelsOf(surface)) {
    Log::Error(std::string("Texture could not be created: ") + SDL_GetError());
    return nullptr;
  }
  // Must follow the adoption, since AdoptPixels sets the flag to true. Pixels kept only for CPU
  // drawing then leave HasPixels and ReadAlpha answering false.
  texture->pixelsAsked_ = keepPixels;
  return texture;
}

std::unique_ptr<Texture> Texture::FromSurfaceTaken(Device& device, SDL_Surface*& surface, Vector2 naturalSize,
                                                   bool keepPixels) {
  if (!surface) return nullptr;
  if (device.DrawsOnCpu()) return OnCpu(device, surface, naturalSize, keepPixels, true);
  return FromSurface(device, surface, naturalSize, keepPixels);
}

std::unique_ptr<Texture> Texture::FromSurface(Device& device, SDL_Surface* surface, Vector2 naturalSize,
                                              bool keepPixels) {
  if (!surface) return nullptr;
  if (device.DrawsOnCpu()) return OnCpu(device, surface, naturalSize, keepPixels, false);
  SDL_Texture* handle = SDL_CreateTextureFromSurface(device.Renderer(), surface);
  if (!handle) {
    Log::Error(std::string("Texture could not be created: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  ++device.stats_.uploads;
  std::unique_ptr<Texture> texture(new Texture(device.link_, handle, naturalSize, {surface->w, surface->h}));
  if (keepPixels) {
    // Keeping the pixels also sets opaque_, so the separate scan is needed only in the other
    // branch.
    texture->KeepPixelsOf(surface);
  } else {
    texture->opaque_ = SurfaceOpaque(surface);
  }
  if (!texture->opaque_) texture->shownPart_ = SurfaceShownPart(surface);
  return texture;
}

std::unique_ptr<Texture> Texture::FromPixels(Device& device, int width, int height, const uint8_t* rgba,
                                             bool keepPixels) {
  if (width <= 0 || height <= 0 || !rgba) return nullptr;
  // SDL only reads the pixels here; the cast is for its C signature.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  auto texture = FromSurface(device, surface, {static_cast<float>(width), static_cast<float>(height)}, keepPixels);
  SDL_FreeSurface(surface);
  return texture;
}

bool Texture::KeepPixelsOf(SDL_Surface* surface) {
  // The raster size is fixed at construction, and Update and ReadAlpha compute offsets from it, so
  // a surface of another size would make them reach the wrong bytes.
  if (!surface || surface->w != rasterSize_.width || surface->h != rasterSize_.height) return false;
  // A new RGBA32 surface holding a copy, whatever the source's format (SDL packs its rows).
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!copy) return false;
  if (copy->pitch != copy->w * 4) {
    SDL_FreeSurface(copy);
    return false;
  }
  AdoptPixels(copy);
  return true;
}

// Takes ownership of the surface and frees the previous one. Noted draws may still read the old
// pixels, so they are drawn before these are freed.
void Texture::AdoptPixels(SDL_Surface* surface) {
  if (pixels_) DrawWhatUsesThePixels();
  SDL_FreeSurface(pixels_);
  pixels_ = surface;
  opaque_ = AllOpaque(static_cast<const std::uint8_t*>(pixels_->pixels), static_cast<std::size_t>(pixels_->w) * pixels_->h);
  pixelsAsked_ = true;
}

bool Texture::ReadAlpha(float u, float v, float& alpha) const {
  if (!pixelsAsked_ || !pixels_) return false;
  alpha = 0;
  // Written as a negated range test so that NaN also lands here, as a point outside the picture
  // with alpha 0.
  if (!(u >= 0 && u <= 1 && v >= 0 && v <= 1)) return true;
  // The clamp matters at exactly 1: with a width of 4, u = 1 gives 4, which is brought back to the
  // last column, 3. In a 4 × 2 picture, (0.5, 0.5) gives x = 2, y = 1 and so byte (1 * 4 + 2) * 4
  // + 3 = 27.
  const int x = std::min(static_cast<int>(u * rasterSize_.width), rasterSize_.width - 1);
  const int y = std::min(static_cast<int>(v * rasterSize_.height), rasterSize_.height - 1);
  alpha = Pixels()[(static_cast<size_t>(y) * rasterSize_.width + x) * 4 + 3] / 255.f;
  return true;
}

}  // namespace render
