// The camera picture's costs per picture: a test camera's pattern, a YUYV picture's
// conversion, and a frame of the main thread's part (the newest picture taken into the
// texture, uploaded and drawn full-screen, upright or turned a quarter turn as a phone's
// camera is) on a 540 × 960 headless screen. Each reports `allocs`, the heap allocations per iteration,
// which must be 0 in steady state.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "AllocCounter.h"
#include "platform/camera/CameraDevice.h"
#include "platform/camera/CameraTexture.h"
#include "platform/camera/PixelConvert.h"
#include "platform/camera/TestPattern.h"
#include "platform/engine/Time.h"
#include "platform/render/Device.h"

namespace {

void BM_TestPattern(benchmark::State& state) {
  camera::CameraFrame frame;
  double t = 0;
  camera::DrawTestPattern(t, 0, {}, frame);
  const AllocMeter allocs;
  for (auto _ : state) {
    camera::DrawTestPattern(t += 1.0 / 30, 0, {}, frame);
    benchmark::DoNotOptimize(frame.rgba.data());
  }
  state.counters["allocs"] = allocs.PerIteration(state.iterations());
}
BENCHMARK(BM_TestPattern)->Unit(benchmark::kMillisecond);

void BM_YuyvPicture(benchmark::State& state) {
  constexpr int w = 1280, h = 720;
  std::vector<std::uint8_t> yuyv(static_cast<size_t>(w) * h * 2);
  for (size_t i = 0; i < yuyv.size(); ++i) yuyv[i] = static_cast<std::uint8_t>(i * 7);
  camera::CameraFrame frame;
  camera::YuyvToRgba(yuyv.data(), yuyv.size(), w, h, w * 2, frame);
  const AllocMeter allocs;
  for (auto _ : state) {
    camera::YuyvToRgba(yuyv.data(), yuyv.size(), w, h, w * 2, frame);
    benchmark::DoNotOptimize(frame.rgba.data());
  }
  state.counters["allocs"] = allocs.PerIteration(state.iterations());
}
BENCHMARK(BM_YuyvPicture)->Unit(benchmark::kMillisecond);

// Argument 1: turned a quarter turn, as a phone's camera is; 0: upright.
void BM_PictureTakenUploadedAndDrawn(benchmark::State& state) {
  Time::Reset();
  camera::UseTestDevices({false});
  auto device = render::Device::CreateHeadless(540, 960);
  camera::CameraTexture texture;
  texture.Play();
  // The picture covering the portrait screen (bottom-left, top-left, top-right, bottom-right
  // of the picture), upright or turned by -90 degrees about the screen's centre.
  const Vector2 upright[4] = {{-583, 960}, {-583, 0}, {1123, 0}, {1123, 960}};
  const Vector2 turned[4] = {{-213, -373}, {753, -373}, {753, 1333}, {-213, 1333}};
  const Vector2* corners = state.range(0) ? turned : upright;
  auto frame = [&] {
    Time::Advance(1.f / 30);  // one new picture each time
    texture.Pump();
    device->BeginFrame(Color::Black());
    device->DrawQuad(texture.Upload(*device), corners, render::UvRect::Full(), Color::White());
    device->EndFrame();
  };
  frame();
  const AllocMeter allocs;
  for (auto _ : state) frame();
  state.counters["allocs"] = allocs.PerIteration(state.iterations());
  texture.Stop();
  camera::UseSystemDevices();
}
BENCHMARK(BM_PictureTakenUploadedAndDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
