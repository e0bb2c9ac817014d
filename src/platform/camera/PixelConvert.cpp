/*
 * Converts YUYV and JPEG camera data into tightly packed RGBA8 frames. Both converters finish
 * their checks or decoding before they resize `out`, so a false result leaves the earlier picture
 * whole.
 */
#include "platform/camera/PixelConvert.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>

namespace camera {

namespace {

std::uint8_t Clamp255(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// BT.601 video range in 8.8 fixed point: R = 1.164(Y-16) + 1.596(V-128) and so on.
void PutPixel(int y, int u, int v, std::uint8_t* rgba) {
  // `u` and `v` arrive with 128 already subtracted. The added 128 is one half in this fixed point,
  // so the shift rounds. With no colour, Y = 16 gives 0 and Y = 235 gives 65390 >> 8 = 255.
  const int c = 298 * (y - 16) + 128;
  rgba[0] = Clamp255((c + 409 * v) >> 8);
  rgba[1] = Clamp255((c - 100 * u - 208 * v) >> 8);
  rgba[2] = Clamp255((c + 516 * u) >> 8);
  rgba[3] = 255;
}

void Size(CameraFrame& out, int width, int height) {
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
}

}  // namespace

bool YuyvToRgba(const std::uint8_t* yuyv, std::size_t size, int width, int height, int stride, CameraFrame& out) {
  if (width <= 0 || height <= 0 || width % 2 != 0 || stride < width * 2) return false;
  // The last row needs no padding: width 4, height 2 and stride 16 need 16 + 8 = 24 bytes.
  if (size < static_cast<std::size_t>(stride) * (height - 1) + static_cast<std::size_t>(width) * 2) return false;
  Size(out, width, height);
  std::uint8_t* dst = out.rgba.data();
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* src = yuyv + static_cast<std::size_t>(row) * stride;
    for (int x = 0; x < width; x += 2, src += 4, dst += 8) {
      const int u = src[1] - 128;
      const int v = src[3] - 128;
      PutPixel(src[0], u, v, dst);
      PutPixel(src[2], u, v, dst + 4);
    }
  }
  return true;
}

bool JpegToRgba(const std::uint8_t* jpeg, std::size_t size, CameraFrame& out) {
  SDL_RWops* rw = SDL_RWFromConstMem(jpeg, static_cast<int>(size));
  if (!rw) return false;
  // The 1 makes SDL_image close `rw`, also when decoding fails.
  SDL_Surface* decoded = IMG_LoadTyped_RW(rw, 1, "JPG");
  if (!decoded) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) return false;
  Size(out, rgba->w, rgba->h);
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  for (int row = 0; row < rgba->h; ++row) {
    // Row by row, since a surface's pitch may be wider than its pixels.
    std::memcpy(out.rgba.data() + row * rowBytes, static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch,
                rowBytes);
  }
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace camera
