// The one drawing path: clip a convex polygon, fan it into triangles, batch by texture.
#include <cstddef>

#include "platform/engine/Log.h"
#include "platform/render/Device.h"

namespace render {

namespace {

// A batch is sent early past this many vertices, to keep its buffers bounded.
constexpr std::size_t kMaxBatchVertices = 16384;

Uint8 ColorByte(float c) { return static_cast<Uint8>(math::Clamp01(c) * 255.f + 0.5f); }

SDL_Vertex ToSdl(const RenderVertex& v) {
  SDL_Vertex out;
  out.position = {v.position.x, v.position.y};
  out.color = {ColorByte(v.color.r), ColorByte(v.color.g), ColorByte(v.color.b), ColorByte(v.color.a)};
  out.tex_coord = {v.uv.x, v.uv.y};
  return out;
}

// SDL's software renderer turns a pair of triangles back into an exact rectangle
// copy when the pair starts along a horizontal edge; elsewhere its triangle sampler is only
// approximately aligned. Fanning a four-corner polygon from such a corner keeps axis-aligned
// pictures pixel-exact headless and costs nothing on other renderers.
int FanStart(const RenderVertex* vertices, int count) {
  if (count != 4) return 0;
  for (int k = 0; k < 4; ++k) {
    if (vertices[k].position.y == vertices[(k + 1) % 4].position.y) return k;
  }
  return 0;
}

}  // namespace

void Device::DrawQuad(const Texture* texture, const Vector2 corners[4], const UvRect& uv, Color tint,
                      const ClipStack& clip) {
  if (tint.a <= 0) return;
  const RenderVertex quad[4] = {
      {corners[0], {uv.u0, uv.v1}, tint},
      {corners[1], {uv.u0, uv.v0}, tint},
      {corners[2], {uv.u1, uv.v0}, tint},
      {corners[3], {uv.u1, uv.v1}, tint},
  };
  DrawPolygon(texture, quad, 4, clip);
}

void Device::DrawPolygon(const Texture* texture, const RenderVertex* vertices, int count, const ClipStack& clip) {
  ++stats_.polygons;
  SDL_Texture* handle = texture ? texture->Handle() : nullptr;
  if (texture && !handle) return;  // a texture whose renderer is gone draws nothing
  const int kept = count >= 3 ? clipper_.Clip(vertices, count, clip) : 0;
  if (kept == 0) {
    ++stats_.culled;
    return;
  }
  if (handle != batchTexture_ || batchVertices_.size() + kept > kMaxBatchVertices) Flush();
  batchTexture_ = handle;
  AppendFan(clipper_.Result(), kept);
}

void Device::AppendFan(const RenderVertex* vertices, int count) {
  const int base = static_cast<int>(batchVertices_.size());
  for (int i = 0; i < count; ++i) batchVertices_.push_back(ToSdl(vertices[i]));
  const int start = FanStart(vertices, count);
  for (int i = 1; i + 1 < count; ++i) {
    batchIndices_.push_back(base + start);
    batchIndices_.push_back(base + (start + i) % count);
    batchIndices_.push_back(base + (start + i + 1) % count);
  }
  stats_.triangles += count - 2;
}

void Device::Flush() {
  if (!batchIndices_.empty()) {
    if (SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                           batchIndices_.data(), static_cast<int>(batchIndices_.size())) != 0) {
      static bool reported = false;
      if (!reported) Log::Error(std::string("Drawing failed: ") + SDL_GetError());
      reported = true;
    }
    ++stats_.batches;
  }
  batchVertices_.clear();
  batchIndices_.clear();
}

void Device::Forget(SDL_Texture* texture) {
  if (texture && texture == batchTexture_) {
    Flush();
    batchTexture_ = nullptr;
  }
}

}  // namespace render
