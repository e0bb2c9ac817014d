// Writing a 540 x 960 screenshot: the background picture of the game screen as the frame.
//   BM_ScreenshotPng/0   an opaque frame (the usual case: written without alpha)
//   BM_ScreenshotPng/1   the same frame with one translucent pixel (written with alpha)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/engine/Assets.h"
#include "platform/render/ImageFile.h"
#include "platform/render/PngFile.h"

namespace {

// Fills the frame with tightly packed RGBA bytes, or returns false with the reason in error.
bool ReadFrame(render::PixelBuffer& frame, std::string& error) {
  if (!Assets::Choose({}, error)) return false;
  render::ImageFile image = render::ReadImageFile(Assets::Path("sprites/background.svg").string(), 0.5f);
  if (!image.surface) {
    error = image.error;
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image.surface, SDL_PIXELFORMAT_RGBA32, 0);
  // The conversion made a separate surface, so the source is freed before the null check and
  // neither path leaks it.
  SDL_FreeSurface(image.surface);
  if (!rgba) {
    error = SDL_GetError();
    return false;
  }
  frame.width = rgba->w;
  frame.height = rgba->h;
  frame.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied singly because a surface's pitch may exceed width * 4, while the frame has
    // no padding: at width 540, row 2 starts at byte 4320.
    std::memcpy(&frame.rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_FreeSurface(rgba);
  return true;
}

void BM_ScreenshotPng(benchmark::State& state) {
  render::PixelBuffer frame;
  std::string error;
  if (!ReadFrame(frame, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Byte 3 is the first pixel's alpha, as RGBA32 fixes the byte order in memory; 254 is one step
  // below opaque.
  if (state.range(0) != 0) frame.rgba[3] = 254;
  const auto path = std::filesystem::temp_directory_path() / ("glassful-bench-shot-" + std::to_string(getpid()) + ".png");
  for (auto _ : state) {
    if (!render::WritePng(path.string(), frame, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  // Every iteration wrote the same path, so one file is left to measure, then remove; the
  // error_code overloads don't throw if it is missing.
  std::error_code ec;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, ec));
  std::filesystem::remove(path, ec);
}

}  // namespace

BENCHMARK(BM_ScreenshotPng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
