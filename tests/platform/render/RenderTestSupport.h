#pragma once
// Helpers for the drawing tests: a headless device, pixel checks, made-up pictures, a log
// recorder and a temporary folder.
#include "support/LogRecorder.h"
#include "support/TempDir.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/Device.h"
#include "platform/render/WindowRenderer.h"
#include "platform/render/Texture.h"

namespace render_test {

using Rgba = std::array<uint8_t, 4>;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255};
constexpr Rgba kGrey{128, 128, 128, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

inline Rgba PixelAt(const render::PixelBuffer& buffer, int x, int y) {
  const uint8_t* p = buffer.At(x, y);
  return {p[0], p[1], p[2], p[3]};
}

inline std::string Describe(const Rgba& c) {
  return "(" + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + "," +
         std::to_string(c[3]) + ")";
}

// Quad corners for an axis-aligned rectangle in screen pixels (y down): bottom-left,
// top-left, top-right, bottom-right.
inline std::array<Vector2, 4> RectCorners(float left, float top, float width, float height) {
  return {Vector2{left, top + height}, Vector2{left, top}, Vector2{left + width, top}, Vector2{left + width, top + height}};
}

// The same rectangle turned by `degrees` about its centre.
inline std::array<Vector2, 4> RotatedCorners(Vector2 centre, float width, float height, float degrees) {
  const float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  auto at = [&](float x, float y) { return Vector2{centre.x + x * c - y * s, centre.y + x * s + y * c}; };
  const float hx = width / 2, hy = height / 2;
  return {at(-hx, hy), at(-hx, -hy), at(hx, -hy), at(hx, hy)};
}

inline std::unique_ptr<render::Device> Headless(int width, int height) {
  auto device = render::Device::CreateHeadless(width, height);
  EXPECT_NE(device, nullptr);
  return device;
}

// An RGBA8 picture filled by a function of the texel (x, y from the top-left).
template <typename Fn>
std::vector<uint8_t> MakePixels(int width, int height, Fn colourAt) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgba c = colourAt(x, y);
      std::copy(c.begin(), c.end(), pixels.begin() + (static_cast<size_t>(y) * width + x) * 4);
    }
  }
  return pixels;
}

// Counts the pixels of a row (or column) range that differ from `background`.
inline int CountDrawn(const render::PixelBuffer& buffer, Rgba background) {
  int drawn = 0;
  for (int y = 0; y < buffer.height; ++y) {
    for (int x = 0; x < buffer.width; ++x) drawn += PixelAt(buffer, x, y) != background;
  }
  return drawn;
}

// Where a device draws: headless, or in a hidden window (on the dummy video driver, SDL's
// software renderer) with its frames drawn on the CPU or through the renderer.
// WindowOnOpenGl draws through OpenGL in a window of SDL's offscreen video driver (on Mesa's
// software rasteriser where there is no GPU), as a player's GPU draws.
enum class Host { Headless, WindowOnTheCpu, WindowThroughTheRenderer, WindowOnOpenGl };

inline const char* HostName(Host host) {
  switch (host) {
    case Host::Headless: return "Headless";
    case Host::WindowOnTheCpu: return "WindowOnTheCpu";
    case Host::WindowThroughTheRenderer: return "WindowThroughTheRenderer";
    case Host::WindowOnOpenGl: break;
  }
  return "WindowOnOpenGl";
}

// A device of one host's kind and the window it draws in, closed with it.
class HostedDevice {
 public:
  // False, with the reason, when there is no video driver or window to draw in.
  bool Open(Host host, int width, int height, std::string& why) {
    if (host == Host::Headless) {
      device = Headless(width, height);
      return device != nullptr;
    }
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    if (host == Host::WindowOnOpenGl) {  // the release suite draws there
      why = "Mesa's OpenGL driver leaks what it allocates and races in its own threads, as the sanitizers report";
      return false;
    }
#endif
    if (host == Host::WindowOnOpenGl) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const int up = SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (up != 0) {
      why = std::string("no video driver: ") + SDL_GetError();
      return false;
    }
    videoUp_ = true;
    window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (!window_) {
      why = std::string("no window: ") + SDL_GetError();
      return false;
    }
    device = render::Device::CreateForWindow(
        window_, host == Host::WindowOnTheCpu ? render::WindowDrawing::Cpu : render::WindowDrawing::Gpu);
    SDL_RendererInfo info{};
    if (host == Host::WindowOnOpenGl && device &&
        (SDL_GetRendererInfo(device->Renderer(), &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0)) {
      why = "no OpenGL renderer in an offscreen window";
      device.reset();
      return false;
    }
    return device != nullptr;
  }
  // Closes the device first: pictures made on it must be gone before.
  ~HostedDevice() {
    device.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  std::unique_ptr<render::Device> device;

 private:
  SDL_Window* window_ = nullptr;
  bool videoUp_ = false;
};

using testsupport::LogRecorder;

using TempDir = testsupport::TempDir;

}  // namespace render_test
