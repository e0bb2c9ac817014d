#pragma once
// Pixels made by code (RGBA8 rows, top row first), uploaded to a drawing device when they
// changed; same-sized updates reuse the device's texture, so a camera feed allocates nothing
// per frame. The camera fills one, a RawImage shows it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Texture.h"

namespace render {
class Device;
}  // namespace render

class RawTexture {
 public:
  RawTexture() = default;
  RawTexture(int width, int height) { Resize(width, height); }
  virtual ~RawTexture();
  RawTexture(const RawTexture&) = delete;
  RawTexture& operator=(const RawTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Sets the size (pixels become transparent black when it changes).
  void Resize(int width, int height);
  // Copies `rgba` (width × height × 4 bytes, rows top to bottom) in, resizing if needed.
  void SetPixels(int width, int height, const std::uint8_t* rgba);
  // Takes `rgba` (width × height × 4 bytes) as the new pixels and hands the old buffer back
  // in it, so a stream of pictures reuses its buffers. Ignored when the size does not match.
  void SwapPixels(int width, int height, std::vector<std::uint8_t>& rgba);
  // Direct access for writers; call MarkChanged() after writing.
  std::uint8_t* pixels() { return pixels_.data(); }
  const std::uint8_t* pixels() const { return pixels_.data(); }
  void MarkChanged() { ++version_; }
  std::uint64_t version() const { return version_; }

  // The device's copy, uploaded now if the pixels changed since the last upload to it.
  // Null when empty or when the upload fails.
  const render::Texture* Upload(render::Device& device);

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 0;
  std::unique_ptr<render::Texture> uploaded_;
  const render::Device* uploadedTo_ = nullptr;
  std::uint64_t uploadedVersion_ = ~std::uint64_t{0};
};
