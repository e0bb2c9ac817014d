// What the game screen's first frame spends on its large pictures at 540 x 960: the
// background, the back and front liquid layers and the glass, each read from its SVG file and
// rasterised at the size it is drawn at.
//   BM_FirstDrawPictures/0   rasterised (no disk cache)
//   BM_FirstDrawPictures/1   read back from a warm disk cache
// Reports `pixels`, the texels made per iteration.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/Assets.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RasterCache.h"

namespace {

struct Picture {
  const char* file;
  render::PixelSize size;  // 0 x 0: at its own size times kCanvasScale
};

constexpr float kCanvasScale = 0.5f;
constexpr Picture kPictures[] = {
    {"sprites/background.svg", {0, 0}},
    {"sprites/drink_water_back.svg", {540, 960}},
    {"sprites/drink_water_front.svg", {692, 749}},
    {"sprites/glass.svg", {494, 910}},
};

long long ReadAll() {
  long long pixels = 0;
  for (const Picture& picture : kPictures) {
    const std::string path = Assets::Path(picture.file).string();
    render::ImageFile image = picture.size.width > 0 ? render::ReadImageFileSized(path, picture.size)
                                                     : render::ReadImageFile(path, kCanvasScale);
    if (image.surface) pixels += static_cast<long long>(image.surface->w) * image.surface->h;
    SDL_FreeSurface(image.surface);
  }
  return pixels;
}

void BM_FirstDrawPictures(benchmark::State& state) {
  std::string error;
  if (!Assets::Choose({}, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const bool cached = state.range(0) != 0;
  const auto folder = std::filesystem::temp_directory_path() / ("glassful-bench-rasters-" + std::to_string(getpid()));
  if (cached) {
    render::RasterCache::SetFolder(folder);
    ReadAll();  // warms the cache
  }
  long long pixels = 0;
  for (auto _ : state) pixels = ReadAll();
  render::RasterCache::SetFolder({});
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_FirstDrawPictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
