#include "platform/render/Device.h"

#include <cstring>

#include "platform/engine/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/SoftRaster.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"

namespace render {

namespace {

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
  const Uint32 attempts[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, SDL_RENDERER_ACCELERATED,
                             SDL_RENDERER_SOFTWARE};
  for (Uint32 flags : attempts) {
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) return renderer;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<Device> Device::CreateForWindow(SDL_Window* window) {
  if (!window) {
    Log::Error("Renderer: no window to draw in");
    return nullptr;
  }
  SDL_Renderer* renderer = CreateWindowRenderer(window);
  if (!renderer) {
    Log::Error(std::string("Renderer could not be created: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) Log::Info(std::string("Renderer: ") + info.name);
  return std::unique_ptr<Device>(new Device(window, nullptr, renderer));
}

std::unique_ptr<Device> Device::CreateHeadless(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("Headless renderer: bad size " + std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    Log::Error(std::string("Headless renderer could not be created: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<Device>(new Device(nullptr, surface, renderer));
}

Device::Device(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer)
    : window_(window), surface_(surface), renderer_(renderer), link_(std::make_shared<detail::DeviceLink>()) {
  link_->device = this;
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  batchVertices_.reserve(1024);
  batchIndices_.reserve(1536);
  textures_ = std::make_unique<TextureCache>(*this);
  text_ = std::make_unique<TextCache>(*this);
}

Device::~Device() {
  // The caches free their textures while the renderer still stands; textures held elsewhere
  // see the link expire and leave their (already freed) handles alone.
  text_.reset();
  textures_.reset();
  link_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

PixelSize Device::Size() const {
  if (surface_) return {surface_->w, surface_->h};
  PixelSize size;
  SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
  return size;
}

float Device::PixelDensity() const {
  if (!window_) return 1.f;
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  const PixelSize output = Size();
  return windowWidth > 0 && output.width > 0 ? static_cast<float>(output.width) / windowWidth : 1.f;
}

void Device::BeginFrame(Color clear) {
  batchIndices_.clear();
  batchVertices_.clear();
  batchTexture_ = nullptr;
  batchBlends_ = false;
  batchTriangles_ = 0;
  stats_ = {};
  clearColor_ = clear;
  clearPending_ = true;
}

void Device::ClearNow() {
  clearPending_ = false;
  if (surface_) {
    SoftClear({static_cast<uint8_t*>(surface_->pixels), surface_->pitch, surface_->w, surface_->h}, clearColor_);
    return;
  }
  auto byte = [](float c) { return static_cast<Uint8>(math::Clamp01(c) * 255.f + 0.5f); };
  SDL_SetRenderDrawColor(renderer_, byte(clearColor_.r), byte(clearColor_.g), byte(clearColor_.b), byte(clearColor_.a));
  SDL_RenderClear(renderer_);
}

void Device::EndFrame() {
  Flush();
  if (clearPending_) ClearNow();
  if (window_) SDL_RenderPresent(renderer_);
}

bool Device::ReadPixels(PixelBuffer& out) {
  Flush();
  if (clearPending_) ClearNow();
  const PixelSize size = Size();
  out.width = size.width;
  out.height = size.height;
  out.rgba.resize(static_cast<size_t>(size.width) * size.height * 4);
  if (out.rgba.empty()) return false;
  if (surface_) {
    const size_t rowBytes = static_cast<size_t>(size.width) * 4;
    for (int y = 0; y < size.height; ++y) {
      std::memcpy(out.rgba.data() + rowBytes * y, static_cast<const uint8_t*>(surface_->pixels) + surface_->pitch * y,
                  rowBytes);
    }
    return true;
  }
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), size.width * 4) != 0) {
    Log::Error(std::string("Screen pixels could not be read: ") + SDL_GetError());
    return false;
  }
  return true;
}

PixelBuffer Device::ReadPixels() {
  PixelBuffer buffer;
  ReadPixels(buffer);
  return buffer;
}

bool Device::SaveScreenshot(const std::string& path) {
  PixelBuffer shot;
  if (!ReadPixels(shot)) {
    Log::Error("Screenshot could not be saved to " + path + ": the screen could not be read");
    return false;
  }
  std::string error;
  if (WritePng(path, shot, error)) return true;
  Log::Error("Screenshot could not be saved to " + path + ": " + error);
  return false;
}

}  // namespace render
