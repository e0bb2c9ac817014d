// Steady-state cost of drawing a screenful of sprites headless, on the software renderer at
// half the reference resolution. Every benchmark reports `allocs`, the heap allocations per
// iteration, which must stay 0 once the first frame has grown the draw buffers.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "platform/render/Device.h"
#include "platform/render/Shapes.h"
#include "platform/render/SoftRaster.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextLayout.h"

namespace {

// Two benchmarks share one pattern: a headless device is created, all input is built up front, and
// one untimed frame runs before the allocation count is read, so set-up and first-use growth stay
// out of the result. The sprite benchmark draws a fixed pseudo-random scene in three ways, while
// the text benchmark lays out and draws a column of labels. Both take their quads from the same
// corner helper.
constexpr int kWidth = 540, kHeight = 960;
constexpr int kSprites = 500;
constexpr int kLabels = 40;

using Corners = std::array<Vector2, 4>;

// Turns each corner offset about the centre. The order is bottom-left, top-left, top-right,
// bottom-right with y pointing down, so positive degrees turn clockwise on screen. Unturned, a 400
// x 600 box centred on (270, 480) starts at (70, 780).
Corners Rotated(Vector2 centre, float width, float height, float degrees) {
  const float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  auto at = [&](float x, float y) { return Vector2{centre.x + x * c - y * s, centre.y + x * s + y * c}; };
  const float hx = width / 2, hy = height / 2;
  return {at(-hx, hy), at(-hx, -hy), at(hx, -hy), at(hx, hy)};
}

// A 64 x 64 picture with an opaque 12-pixel frame and a see-through middle.
std::unique_ptr<render::Texture> MakeSprite(render::Device& device) {
  std::vector<uint8_t> pixels(64 * 64 * 4);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      uint8_t* p = &pixels[(y * 64 + x) * 4];
      const bool frame = x < 12 || y < 12 || x >= 52 || y >= 52;
      // The largest coordinate, 63, gives 252, so the gradient never wraps in a byte.
      p[0] = static_cast<uint8_t>(x * 4);
      p[1] = static_cast<uint8_t>(y * 4);
      p[2] = 200;
      p[3] = frame ? 255 : 160;
    }
  }
  return render::Texture::FromPixels(device, 64, 64, pixels.data());
}

struct Sprite {
  Corners corners;
  int kind;  // 0 sliced, 1 clipped by a rotated mask, 2 plain
  Color tint;
};

// The same scene every run: a small linear congruential sequence.
std::vector<Sprite> MakeScene() {
  std::uint32_t state = 12345;
  auto next = [&state](float lo, float hi) {
    // Unsigned overflow wraps modulo 2^32, which the sequence relies on. The top 24 bits fit a
    // float exactly and give a fraction below 1: the first state is 87628868, shifted to 342300,
    // about 0.0204, so the first centre has x near 11.0 of 540.
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  std::vector<Sprite> sprites;
  for (int i = 0; i < kSprites; ++i) {
    const Vector2 centre{next(0, kWidth), next(0, kHeight)};
    // Every fourth sprite is turned. As 4 and 3 share no factor, each kind gets turned ones: 0 is
    // sliced, 4 clipped, 8 plain.
    const float angle = i % 4 == 0 ? next(0, 360) : 0.f;
    sprites.push_back({Rotated(centre, next(40, 160), next(40, 120), angle), i % 3, {1, 1, 1, next(0.5f, 1)}});
  }
  return sprites;
}

void BM_Draw500Sprites(benchmark::State& state) {
  auto device = render::Device::CreateHeadless(kWidth, kHeight);
  if (!device) {
    state.SkipWithError("no headless renderer");
    return;
  }
  // Declared after the device, so it is destroyed before it.
  const auto texture = MakeSprite(*device);
  const std::vector<Sprite> sprites = MakeScene();
  const Corners mask = Rotated({kWidth / 2.f, kHeight / 2.f}, 400, 600, 17);
  render::ClipStack clip;

  auto frame = [&] {
    device->BeginFrame({0.1f, 0.1f, 0.2f, 1});
    for (const Sprite& s : sprites) {
      switch (s.kind) {
        case 0:
          // The borders of 12 match the opaque frame painted into the sprite.
          render::DrawSliced(*device, texture.get(), s.corners.data(), {12, 12, 12, 12}, 1, s.tint, clip);
          break;
        case 1:
          clip.Push(mask.data());
          device->DrawQuad(texture.get(), s.corners.data(), render::UvRect::Full(), s.tint, clip);
          // Undoes the push, because the other kinds draw with the same clip stack.
          clip.Pop();
          break;
        default:
          device->DrawQuad(texture.get(), s.corners.data(), render::UvRect::Full(), s.tint, clip);
      }
    }
    device->EndFrame();
  };

  frame();  // grows the buffers once
  const std::size_t before = AllocCount();
  for (auto _ : state) frame();
  state.counters["allocs"] = static_cast<double>(AllocCount() - before) / static_cast<double>(state.iterations());
  state.counters["triangles"] = device->Stats().triangles;
  state.counters["batches"] = device->Stats().batches;
}
BENCHMARK(BM_Draw500Sprites)->Unit(benchmark::kMillisecond);

// Labels whose runs are already cached: laying them out again and drawing them must not
// allocate either.
void BM_DrawCachedText(benchmark::State& state) {
  auto device = render::Device::CreateHeadless(kWidth, kHeight);
  if (!device) {
    state.SkipWithError("no headless renderer");
    return;
  }
  std::vector<std::string> texts;
  for (int i = 0; i < kLabels; ++i) texts.push_back("Монеты: <b>" + std::to_string(i * 37) + "</b> coins");
  // Kept outside the frame, so each label is rebuilt into the same layout object.
  std::vector<render::TextLayout> layouts(kLabels);
  render::TextStyle style;
  style.fontSize = 24;
  style.box = {240, 40};
  style.hAlign = render::HAlign::Center;

  auto frame = [&] {
    device->BeginFrame({0, 0, 0, 1});
    for (int i = 0; i < kLabels; ++i) {
      layouts[i].Build(device->Text().Fonts(), texts[i], style);
      // Rows are 22 apart, so the 40-high boxes overlap; the last centre is at 30 + 39 * 22 = 888,
      // still on screen. Tilts cycle from 0 to 4 degrees.
      const Corners box = Rotated({kWidth / 2.f, 30.f + i * 22.f}, 240, 40, static_cast<float>(i % 5));
      device->Text().Draw(layouts[i], box.data(), {1, 1, 1, 1});
    }
    device->EndFrame();
  };

  frame();
  // Read after the first frame, so allocations made in drawing the labels for the first time are
  // not counted.
  const std::size_t before = AllocCount();
  for (auto _ : state) frame();
  state.counters["allocs"] = static_cast<double>(AllocCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawCachedText)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The near layer of a drink at 1080 x 1920 as the window draws it on the CPU: a translucent
// picture of soft gradients, raster half the screen's density, turned 15 degrees with the phone
// and cut to the glass, blended over the whole frame by one thread.
void BM_SoftTurnedLayer(benchmark::State& state) {
  constexpr int kW = 1080, kH = 1920, kPicW = 1647, kPicH = 1259;
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(kW) * kH * 4, 90);
  std::vector<std::uint8_t> picture(static_cast<std::size_t>(kPicW) * kPicH * 4);
  for (int y = 0; y < kPicH; ++y) {
    for (int x = 0; x < kPicW; ++x) {
      std::uint8_t* p = &picture[(static_cast<std::size_t>(y) * kPicW + x) * 4];
      p[0] = static_cast<std::uint8_t>(120 - y / 12);
      p[1] = 50;
      p[2] = 20;
      p[3] = static_cast<std::uint8_t>(140 + y / 30);
    }
  }
  const render::SoftTarget target{frame.data(), kW * 4, kW, kH, true};
  const render::SoftPicture soft{picture.data(), kPicW, kPicH, false, true};
  const Corners c = Rotated({540, 1100}, 3400, 2600, 15);
  const render::RenderVertex quad[4] = {{c[0], {0, 1}, {1, 1, 1, 1}},
                                        {c[1], {0, 0}, {1, 1, 1, 1}},
                                        {c[2], {1, 0}, {1, 1, 1, 1}},
                                        {c[3], {1, 1}, {1, 1, 1, 1}}};
  for (auto _ : state) {
    render::SoftFillConvex(target, &soft, quad, 4);
    benchmark::ClobberMemory();
  }
  state.counters["nsPerPixel"] =
      benchmark::Counter(static_cast<double>(kW) * kH, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SoftTurnedLayer)->Unit(benchmark::kMillisecond);

}  // namespace
