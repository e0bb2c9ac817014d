/*
 * Takes a frame from its clear colour to the window or to a pixel buffer. A non-null surface_
 * selects drawing on the CPU; without it, polygons go through the SDL renderer. BeginFrame()
 * merely remembers the clear, and the drawing calls that follow may leave polygons noted.
 * EndFrame() and ReadPixels() therefore catch up in the same order: Flush(), the clear if still
 * pending, then the noted bands. In a window drawn on the CPU, frame_ shows the result, and
 * FitFrameToOutput() keeps it and surface_ at the output's size.
 */
#include "platform/render/Device.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/SoftBands.h"
#include "platform/render/SoftRaster.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"

namespace render {

namespace {

// RGBA32 means the bytes R, G, B, A in memory on any byte order. frame_ and the buffers of
// ReadPixels() use the same layout, so rows are copied without conversion.
SDL_Surface* CreateFrameSurface(int width, int height) {
  return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

std::string Describe(const RendererFacts& facts, bool onCpu) {
  std::string text = "Renderer: " + facts.name;
  if (!facts.glRenderer.empty()) text += " (" + facts.glRenderer + ")";
  if (onCpu) text += ", frames drawn on the CPU";
  return text;
}

}  // namespace

std::unique_ptr<Device> Device::CreateForWindow(SDL_Window* window, WindowDrawing drawing) {
  if (!window) {
    Log::Error("Renderer: no window to draw in");
    return nullptr;
  }
  SDL_Renderer* renderer = CreateWindowRenderer(window, drawing);
  if (!renderer) {
    Log::Error(std::string("Renderer could not be created: ") + SDL_GetError());
    return nullptr;
  }
  const RendererFacts facts = InspectRenderer(renderer);
  // Auto takes the CPU path just for a software renderer, while Cpu forces it on an accelerated
  // one too.
  const bool onCpu = drawing == WindowDrawing::Cpu || (drawing == WindowDrawing::Auto && facts.software);
  // The surface comes first: textures made from here on keep their pixels for it.
  SDL_Surface* surface = nullptr;
  if (onCpu) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    surface = CreateFrameSurface(std::max(width, 1), std::max(height, 1));
  }
  std::unique_ptr<Device> device(new Device(window, surface, renderer));
  if (onCpu && !device->FitFrameToOutput()) Log::Warning("Frames are drawn through the renderer instead");
  // Asks the device again instead of using onCpu: a failed FitFrameToOutput() has dropped the
  // surface, and a window drawn through its renderer gets no bands.
  if (device->DrawsOnCpu()) device->bands_ = std::make_unique<SoftBands>(SoftBands::ThreadsForThisMachine());
  Log::Info(Describe(facts, device->DrawsOnCpu()));
  return device;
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
    // The surface is null here when its own creation failed, which SDL_FreeSurface accepts.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<Device>(new Device(nullptr, surface, renderer));
}

Device::Device(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer)
    : window_(window), surface_(surface), renderer_(renderer), link_(std::make_shared<detail::DeviceLink>()) {
  link_->device = this;
  SDL_RendererInfo info{};
  // Stays false when SDL cannot describe the renderer. The drawing code reads it to keep whole
  // pictures and rectangle copies away from the software renderer's rough triangles.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  batchVertices_.reserve(1024);
  batchIndices_.reserve(1536);
  noted_.reserve(64);
  notedVertices_.reserve(512);
  textures_ = std::make_unique<TextureCache>(*this);
  text_ = std::make_unique<TextCache>(*this);
}

Device::~Device() {
  // The caches free their textures while the renderer still stands; textures held elsewhere
  // see the link expire and leave their (already freed) handles alone.
  text_.reset();
  textures_.reset();
  link_.reset();
  bands_.reset();
  // A frame that was begun but not ended still has its picture locked.
  UnlockFrame();
  // Must come before SDL_DestroyRenderer, which frees the renderer's remaining textures itself;
  // afterwards this handle would dangle.
  if (frame_) SDL_DestroyTexture(frame_);
  SDL_DestroyRenderer(renderer_);
  // Freed last, because a headless renderer draws into this surface until it is destroyed.
  SDL_FreeSurface(surface_);
}

PixelSize Device::Size() const {
  if (!window_) return {surface_->w, surface_->h};
  PixelSize size;
  SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
  return size;
}

float Device::PixelDensity() const {
  if (!window_) return 1.f;
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  const PixelSize output = Size();
  // An output 2560 pixels wide for a window of 1280 points gives 2. A width of zero on either side
  // gives 1, so there is no division by zero and no zero scale.
  return windowWidth > 0 && output.width > 0 ? static_cast<float>(output.width) / windowWidth : 1.f;
}

bool Device::FitFrameToOutput() {
  PixelSize output;
  SDL_GetRendererOutputSize(renderer_, &output.width, &output.height);
  // Called at each BeginFrame() of a window drawn on the CPU, so an unchanged size returns here
  // without allocating.
  if (frame_ && surface_ && surface_->w == output.width && surface_->h == output.height) return true;
  if (frame_ && (output.width <= 0 || output.height <= 0)) return true;  // nothing shows: keep the last size
  UnlockFrame();
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = nullptr;
  // On the first call the surface usually fits already and is kept; just the picture that shows it
  // is still to be made.
  if (surface_ && (surface_->w != output.width || surface_->h != output.height)) {
    SDL_FreeSurface(surface_);
    surface_ = output.width > 0 && output.height > 0 ? CreateFrameSurface(output.width, output.height) : nullptr;
  }
  if (surface_) {
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, output.width,
                               output.height);
  }
  if (frame_) {
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);  // the frame replaces what was shown
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
    return true;
  }
  // From here on the window draws through its renderer; the textures it has hold their
  // pictures there too.
  Log::Error(std::string("The frame could not be prepared for drawing on the CPU: ") + SDL_GetError());
  // A null surface_ turns DrawsOnCpu() false for good, since BeginFrame() refits only while there
  // is a surface. DrawNotedBands() and ClearNow() check surface_ as well as bands_, so bands left
  // from before are not used.
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
  return false;
}

void Device::LockFrame() {
  if (!frame_ || lockedPixels_) return;
  void* pixels = nullptr;
  int pitch = 0;
  // lockedPixels_ stays null then, which makes FrameTarget() hand out the surface and ShowFrame()
  // upload it.
  if (SDL_LockTexture(frame_, nullptr, &pixels, &pitch) != 0) return;  // drawn in the surface and copied instead
  lockedPixels_ = static_cast<std::uint8_t*>(pixels);
  lockedPitch_ = pitch;
}

bool Device::UnlockFrame() {
  if (!lockedPixels_) return false;
  SDL_UnlockTexture(frame_);
  lockedPixels_ = nullptr;
  return true;
}

void Device::ShowFrame() {
  ++stats_.uploads;
  // Unlocking hands the drawn pixels to SDL, so it has to precede the copy to the window. A frame
  // drawn in place never reached surface_, and uploading that as well would overwrite it with old
  // pixels.
  const bool drawnInPlace = UnlockFrame();
  if ((!drawnInPlace && SDL_UpdateTexture(frame_, nullptr, surface_->pixels, surface_->pitch) != 0) ||
      SDL_RenderCopy(renderer_, frame_, nullptr, nullptr) != 0) {
    static bool reported = false;
    if (!reported) Log::Error(std::string("The frame could not be shown: ") + SDL_GetError());
    reported = true;
  }
}

void Device::BeginFrame(Color clear) {
  // Comes before the refit, which may free the surface these polygons were meant for.
  DrawNotedBands();
  if (window_ && surface_ && FitFrameToOutput()) LockFrame();
  SendNoted();  // what was drawn without ending the frame goes to SDL, as the rest of it has
  cpuBatchOpen_ = false;
  cpuBatchPicture_ = nullptr;
  // Reset after SendNoted(), so that batches left over from before do not count towards the new
  // frame.
  stats_ = {};
  clearColor_ = clear;
  // The first polygon that survives clipping settles this in ClearUnlessCovered(): it either drops
  // the clear or has it done first.
  clearPending_ = true;
}

SoftTarget Device::FrameTarget() const {
  // SDL chooses the pitch of locked pixels, and it may exceed width * 4, so rows must be stepped
  // by it.
  if (lockedPixels_) return {lockedPixels_, lockedPitch_, surface_->w, surface_->h, true};
  return {static_cast<uint8_t*>(surface_->pixels), surface_->pitch, surface_->w, surface_->h, !IsHeadless()};
}

void Device::DrawNotedBands() {
  if (bands_ && surface_ && !bands_->Empty()) bands_->Draw(FrameTarget());
}

void Device::ClearNow() {
  clearPending_ = false;
  // With bands the clear goes to them, as DrawSoft() does with polygons, so that it keeps its
  // place before those given to them later.
  if (surface_ && bands_) {
    bands_->Clear(clearColor_);
    return;
  }
  if (surface_) {
    SoftClear(FrameTarget(), clearColor_);
    return;
  }
  // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128, and 1 becomes 255.5, cut
  // to 255.
  auto byte = [](float c) { return static_cast<Uint8>(Math::Clamp01(c) * 255.f + 0.5f); };
  SDL_SetRenderDrawColor(renderer_, byte(clearColor_.r), byte(clearColor_.g), byte(clearColor_.b), byte(clearColor_.a));
  SDL_RenderClear(renderer_);
}

void Device::EndFrame() {
  Flush();
  // Still pending when nothing visible was drawn; without this the window would not show the clear
  // colour.
  if (clearPending_) ClearNow();
  // Headless, the finished picture simply stays in surface_ for ReadPixels().
  if (!window_) return;
  // Has to run before ShowFrame(), which unlocks the pixels the bands draw into.
  DrawNotedBands();
  if (surface_) ShowFrame();
  SDL_RenderPresent(renderer_);
}

bool Device::ReadPixels(PixelBuffer& out) {
  Flush();
  // Clearing in mid-frame ends the chance to skip it: a covering polygon drawn later is painted
  // over the cleared pixels.
  if (clearPending_) ClearNow();
  DrawNotedBands();
  const PixelSize size = surface_ ? PixelSize{surface_->w, surface_->h} : Size();
  out.width = size.width;
  out.height = size.height;
  out.rgba.resize(static_cast<size_t>(size.width) * size.height * 4);
  // An output of zero width or height has nothing to read.
  if (out.rgba.empty()) return false;
  if (surface_) {
    const SoftTarget frame = FrameTarget();
    const size_t rowBytes = static_cast<size_t>(size.width) * 4;
    // Copied row by row because the source pitch may include padding, while `out` is packed: at
    // width 100, row y starts at byte 400 * y.
    for (int y = 0; y < size.height; ++y) {
      std::memcpy(out.rgba.data() + rowBytes * y, frame.pixels + static_cast<std::ptrdiff_t>(frame.pitch) * y, rowBytes);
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
