/*
 * Keeps pixels in memory with a version counter, and sends them to a device only when the counter
 * has moved since the last upload.
 */
#include "platform/render/RawTexture.h"

#include <algorithm>
#include <cstring>

RawTexture::~RawTexture() = default;

void RawTexture::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  // The cast makes the whole product size_t: 32768 × 16384 × 4 would already overflow an int.
  pixels_.assign(static_cast<size_t>(width) * height * 4, 0);
  MarkChanged();
}

void RawTexture::SetPixels(int width, int height, const std::uint8_t* rgba) {
  Resize(width, height);
  // With null `rgba` the pixels stay as Resize left them, yet still count as changed.
  if (rgba && !pixels_.empty()) std::memcpy(pixels_.data(), rgba, pixels_.size());
  MarkChanged();
}

void RawTexture::SwapPixels(int width, int height, std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return;
  width_ = width;
  height_ = height;
  pixels_.swap(rgba);
  MarkChanged();
}

const render::Texture* RawTexture::Upload(render::Device& device) {
  if (width_ <= 0 || height_ <= 0) return nullptr;
  const bool sameDevice = uploaded_ && uploadedTo_ == &device;
  if (sameDevice && uploadedVersion_ == version_) return uploaded_.get();
  // A different size or a failed Update falls through to a new texture.
  if (sameDevice && uploaded_->RasterSize() == render::PixelSize{width_, height_} &&
      uploaded_->Update(pixels_.data())) {
    uploadedVersion_ = version_;
    return uploaded_.get();
  }
  uploaded_ = render::Texture::FromPixels(device, width_, height_, pixels_.data());
  uploadedTo_ = uploaded_ ? &device : nullptr;
  // Recorded even after a failure: the null `uploaded_` alone makes the next call try again.
  uploadedVersion_ = version_;
  return uploaded_.get();
}
