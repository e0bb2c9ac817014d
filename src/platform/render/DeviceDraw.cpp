// The one drawing path: clip a convex polygon, then draw it on the CPU (headless, or a window
// on a software renderer), or through the renderer as a rectangle copy or a fan of triangles
// batched by texture.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/engine/Log.h"
#include "platform/render/Device.h"
#include "platform/render/SoftBands.h"
#include "platform/render/SoftRaster.h"
#include "platform/render/TexelForPixel.h"

namespace render {

namespace {

// A batch is sent early past this many vertices, to keep its buffers bounded.
constexpr std::size_t kMaxBatchVertices = 16384;

Uint8 ColorByte(float c) { return static_cast<Uint8>(Math::Clamp01(c) * 255.f + 0.5f); }

SDL_Vertex ToSdl(const RenderVertex& v) {
  SDL_Vertex out;
  out.position = {v.position.x, v.position.y};
  out.color = {ColorByte(v.color.r), ColorByte(v.color.g), ColorByte(v.color.b), ColorByte(v.color.a)};
  out.tex_coord = {v.uv.x, v.uv.y};
  return out;
}

// Corners this close (in pixels) lie on one line: a quad turned by a multiple of 90 degrees
// comes out of the float transforms a few millionths of a pixel off its axes.
constexpr float kAxisSnap = 0.01f;

// SDL's software renderer turns a pair of triangles back into an exact rectangle copy when
// the pair starts along a horizontal edge and runs clockwise on screen; elsewhere it
// rasterises triangles, which is only approximately aligned and, in SDL 2.26, overflows (and
// crashes) for large pictures drawn large, such as a full-screen camera picture. So a quad
// that is axis-aligned to within kAxisSnap, turned by quarter turns or mirrored, is snapped
// onto its axes and its corners are put in the order top-left, top-right, bottom-right,
// bottom-left, each keeping its texture coordinate. It costs nothing on other renderers.
void SnapToAxes(SDL_Vertex* v, int count) {
  if (count != 4) return;
  for (int k = 0; k < 4; ++k) {
    SDL_FPoint& a = v[k].position;
    SDL_FPoint& b = v[(k + 1) % 4].position;
    if (a.y != b.y && std::fabs(a.y - b.y) < kAxisSnap) b.y = a.y;
    if (a.x != b.x && std::fabs(a.x - b.x) < kAxisSnap) b.x = a.x;
  }
  float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
  for (int k = 1; k < 4; ++k) {
    minX = std::min(minX, v[k].position.x);
    maxX = std::max(maxX, v[k].position.x);
    minY = std::min(minY, v[k].position.y);
    maxY = std::max(maxY, v[k].position.y);
  }
  if (minX == maxX || minY == maxY) return;
  SDL_Vertex ordered[4];
  bool seen[4] = {false, false, false, false};
  for (int k = 0; k < 4; ++k) {
    const SDL_FPoint p = v[k].position;
    if ((p.x != minX && p.x != maxX) || (p.y != minY && p.y != maxY)) return;  // not a rectangle
    const bool right = p.x == maxX, bottom = p.y == maxY;
    const int slot = bottom ? (right ? 2 : 3) : (right ? 1 : 0);
    if (seen[slot]) return;
    seen[slot] = true;
    ordered[slot] = v[k];
  }
  std::copy(ordered, ordered + 4, v);
}

// Which way to copy a texture that runs across a rectangle turned by a quarter turn: the
// copy is drawn into the rectangle's bounds turned back, flipped as `flip` says, then turned
// 90 degrees clockwise about the centre (SDL's order).
struct QuarterTurn {
  SDL_FRect destination;
  SDL_RendererFlip flip;
  float u0, v0, u1, v1;  // the texture part shown
};

// `v` in the order SnapToAxes leaves a rectangle: top-left, top-right, bottom-right,
// bottom-left. True when the texture's v runs along the screen's x and its u along y.
bool FindQuarterTurn(const SDL_Vertex* v, QuarterTurn& out) {
  const SDL_FPoint tl = v[0].tex_coord, tr = v[1].tex_coord, bl = v[3].tex_coord;
  if (tl.x != tr.x || tl.y != bl.y || tl.y == tr.y || tl.x == bl.x) return false;
  const float width = v[1].position.x - v[0].position.x, height = v[3].position.y - v[0].position.y;
  if (width <= 0 || height <= 0) return false;
  const float cx = v[0].position.x + width / 2, cy = v[0].position.y + height / 2;
  out.destination = {cx - height / 2, cy - width / 2, height, width};
  // After a clockwise quarter turn the copy's u runs down the screen and its v runs left.
  int flip = SDL_FLIP_NONE;
  if (bl.x < tl.x) flip |= SDL_FLIP_HORIZONTAL;
  if (tr.y > tl.y) flip |= SDL_FLIP_VERTICAL;
  out.flip = static_cast<SDL_RendererFlip>(flip);
  out.u0 = std::min(tl.x, bl.x);
  out.u1 = std::max(tl.x, bl.x);
  out.v0 = std::min(tl.y, tr.y);
  out.v1 = std::max(tl.y, tr.y);
  return true;
}

int FanStart(const SDL_Vertex* vertices, int count) {
  if (count != 4) return 0;
  for (int k = 0; k < 4; ++k) {
    if (vertices[k].position.y == vertices[(k + 1) % 4].position.y) return k;
  }
  return 0;
}

// The texture coordinates run over the whole picture, either way round.
bool ShowsWholePicture(const UvRect& uv) {
  return std::min(uv.u0, uv.u1) == 0 && std::max(uv.u0, uv.u1) == 1 && std::min(uv.v0, uv.v1) == 0 &&
         std::max(uv.v0, uv.v1) == 1;
}

// Every corner shows the picture (or colour) fully opaque: nothing behind it shows through.
bool HidesWhatIsBehind(const Texture* texture, const RenderVertex* vertices, int count) {
  if (texture && !texture->Opaque()) return false;
  for (int i = 0; i < count; ++i) {
    if (ColorByte(vertices[i].color.a) != 255) return false;
  }
  return true;
}

// Whether the convex polygon holds the whole rectangle [0, width] x [0, height].
bool CoversOutput(const RenderVertex* v, int count, PixelSize size) {
  const Vector2 corners[4] = {{0, 0},
                              {static_cast<float>(size.width), 0},
                              {static_cast<float>(size.width), static_cast<float>(size.height)},
                              {0, static_cast<float>(size.height)}};
  float sign = 0;
  for (int i = 0; i < count; ++i) {
    const Vector2 a = v[i].position, b = v[(i + 1) % count].position;
    for (const Vector2& p : corners) {
      const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      if (cross == 0) continue;
      if (sign == 0) sign = cross;
      if ((cross > 0) != (sign > 0)) return false;
    }
  }
  return true;
}

bool SameColor(const RenderVertex* v, int count) {
  for (int i = 1; i < count; ++i) {
    if (v[i].color.r != v[0].color.r || v[i].color.g != v[0].color.g || v[i].color.b != v[0].color.b ||
        v[i].color.a != v[0].color.a) {
      return false;
    }
  }
  return true;
}

// A texture coordinate that lands on a whole texel line: that line, else -1.
int WholeTexel(float uv, int size) {
  const float texel = uv * static_cast<float>(size);
  const float whole = std::round(texel);
  return std::fabs(texel - whole) < 1e-3f ? static_cast<int>(whole) : -1;
}

// The pixels whose centres lie inside the rectangle from `topLeft` to `bottomRight`, as the
// triangles and the CPU drawing take them. SDL's software renderer would cut a float
// rectangle's corner and size to whole pixels each on its own, so two rectangles that share
// an edge (the cells of a nine-slice) could leave a column of pixels between them unpainted.
SDL_Rect CoveredPixels(Vector2 topLeft, Vector2 bottomRight) {
  const auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
  const int left = first(topLeft.x), top = first(topLeft.y);
  return {left, top, first(bottomRight.x) - left, first(bottomRight.y) - top};
}

}  // namespace

void Device::DrawQuad(const Texture* texture, const Vector2 corners[4], const UvRect& uv, Color tint,
                      const ClipStack& clip) {
  if (tint.a <= 0) return;
  // Through a GPU renderer (SDL's own software one maps triangles only roughly) a whole
  // picture is drawn by the part of it that shows.
  if (texture && !surface_ && !software_ && !texture->ShownPart().empty() && ShowsWholePicture(uv)) {
    DrawShownPart(*texture, corners, uv, tint, clip);
    return;
  }
  const RenderVertex quad[4] = {
      {corners[0], {uv.u0, uv.v1}, tint},
      {corners[1], {uv.u0, uv.v0}, tint},
      {corners[2], {uv.u1, uv.v0}, tint},
      {corners[3], {uv.u1, uv.v1}, tint},
  };
  DrawPolygon(texture, quad, 4, clip);
}

void Device::DrawShownPart(const Texture& texture, const Vector2 corners[4], const UvRect& uv, Color tint,
                           const ClipStack& clip) {
  // Texture coordinates (u, v) land at the top-left corner plus u along the top edge and v
  // down the left one, in the quad's own measure.
  Vector2 topLeft = corners[1], across = corners[2] - corners[1], down = corners[0] - corners[1];
  // An upright picture that covers as many pixels as it has texels is drawn on them texel for
  // pixel, as its rectangle copy would be, however its corners fall between pixels.
  const bool upright = across.y == 0 && down.x == 0 && across.x > 0 && down.y > 0 && uv == UvRect::Full();
  if (upright) {
    const SDL_Rect pixels = CoveredPixels(topLeft, topLeft + across + down);
    if (pixels.w == texture.RasterSize().width && pixels.h == texture.RasterSize().height) {
      topLeft = {static_cast<float>(pixels.x), static_cast<float>(pixels.y)};
      across = {static_cast<float>(pixels.w), 0};
      down = {0, static_cast<float>(pixels.h)};
    }
  }
  const std::vector<Vector2>& part = texture.ShownPart();
  shownCorners_.clear();
  for (const Vector2 p : part) {
    const float s = (p.x - uv.u0) / (uv.u1 - uv.u0), t = (p.y - uv.v0) / (uv.v1 - uv.v0);
    shownCorners_.push_back({topLeft + across * s + down * t, p, tint});
  }
  DrawPolygon(&texture, shownCorners_.data(), static_cast<int>(shownCorners_.size()), clip);
}

void Device::DrawPolygon(const Texture* texture, const RenderVertex* vertices, int count, const ClipStack& clip) {
  ++stats_.polygons;
  // On the CPU a picture draws from its own pixels; only the renderer needs its texture.
  SDL_Texture* handle = texture && !surface_ ? texture->Handle() : nullptr;
  if (texture && (surface_ ? !texture->Usable() : !handle)) return;  // a texture whose renderer is gone draws nothing
  const bool softwareWindow = software_ && !surface_;
  if (softwareWindow && handle && count == 4 && clip.Empty() && DrawQuarterTurned(handle, vertices)) return;
  const int kept = count >= 3 ? clipper_.Clip(vertices, count, clip) : 0;
  if (kept == 0) {
    ++stats_.culled;
    return;
  }
  const RenderVertex* polygon = clipper_.Result();
  if (clearPending_) ClearUnlessCovered(texture, polygon, kept);
  stats_.triangles += kept - 2;
  const bool hides = HidesWhatIsBehind(texture, polygon, kept);
  if (surface_) {
    CountCpuBatch(texture);
    DrawSoft(texture, polygon, kept, hides && Occluder::Worth(polygon, kept, Size()));
    return;
  }
  Note(texture, handle, polygon, kept, hides);
}

void Device::ClearUnlessCovered(const Texture* texture, const RenderVertex* vertices, int count) {
  if (HidesWhatIsBehind(texture, vertices, count) && CoversOutput(vertices, count, Size())) {
    clearPending_ = false;  // every pixel is about to be replaced
    return;
  }
  ClearNow();
}

void Device::CountCpuBatch(const Texture* texture) {
  if (cpuBatchOpen_ && texture == cpuBatchPicture_) return;
  ++stats_.batches;
  cpuBatchOpen_ = true;
  cpuBatchPicture_ = texture;
}

void Device::DrawSoft(const Texture* texture, const RenderVertex* vertices, int count, bool occludes) {
  SoftPicture picture;
  if (texture) {
    if (!texture->Pixels()) return;
    picture = {texture->Pixels(), texture->RasterSize().width, texture->RasterSize().height, texture->Opaque(),
               texture->SoftContent()};
  }
  if (bands_) {
    stats_.hidden += bands_->Fill(texture ? &picture : nullptr, vertices, count, occludes);
  } else {
    SoftFillConvex(FrameTarget(), texture ? &picture : nullptr, vertices, count);
  }
}

void Device::Note(const Texture* texture, SDL_Texture* handle, const RenderVertex* polygon, int count, bool hides) {
  NotedDraw draw;
  draw.picture = texture;
  draw.handle = handle;
  draw.hides = hides;
  draw.copy = AsRectangleCopy(texture, polygon, count, draw);
  // Pictures of soft gradients alone sample the nearest texel however they are drawn, as on the
  // CPU: they have no edges to show as steps.
  draw.texelForPixel = texture && (texture->SoftContent() || (draw.copy ? draw.source.w == draw.target.w &&
                                                                               draw.source.h == draw.target.h
                                                                         : TexelForPixel(polygon, count, texture->RasterSize())));
  // SDL's own software renderer maps a texture onto triangles only roughly: what it copies as
  // rectangles stays whole there.
  if (hides && !software_ && Occluder::Worth(polygon, count, Size()) && occluder_.Take(polygon, count)) CutHidden();
  draw.firstVertex = static_cast<int>(notedVertices_.size());
  draw.count = count;
  if (draw.copy) {
    NoteCopiedRectangle(*texture, draw, polygon[0].color);
  } else {
    notedVertices_.insert(notedVertices_.end(), polygon, polygon + count);
  }
  noted_.push_back(draw);
}

// A copy is noted as the pixels and texels it copies, so that the pieces a cut leaves of it
// land where the copy would have put them.
void Device::NoteCopiedRectangle(const Texture& texture, const NotedDraw& copy, Color tint) {
  const PixelSize raster = texture.RasterSize();
  const float left = static_cast<float>(copy.target.x), top = static_cast<float>(copy.target.y);
  const float right = left + static_cast<float>(copy.target.w), bottom = top + static_cast<float>(copy.target.h);
  const float u0 = static_cast<float>(copy.source.x) / static_cast<float>(raster.width);
  const float v0 = static_cast<float>(copy.source.y) / static_cast<float>(raster.height);
  const float u1 = static_cast<float>(copy.source.x + copy.source.w) / static_cast<float>(raster.width);
  const float v1 = static_cast<float>(copy.source.y + copy.source.h) / static_cast<float>(raster.height);
  const RenderVertex corners[4] = {
      {{left, top}, {u0, v0}, tint}, {{right, top}, {u1, v0}, tint}, {{right, bottom}, {u1, v1}, tint}, {{left, bottom}, {u0, v1}, tint}};
  notedVertices_.insert(notedVertices_.end(), corners, corners + 4);
}

void Device::CutHidden() {
  // A cut copy's pieces are polygons of the same picture, sampled as the copy was.
  stats_.hidden += occluder_.CutNoted(
      noted_, notedVertices_, [](const NotedDraw&) { return true; }, [](NotedDraw& piece) { piece.copy = false; });
}

bool Device::AsRectangleCopy(const Texture* texture, const RenderVertex* v, int count, NotedDraw& draw) {
  if (!texture || count != 4 || !SameColor(v, count)) return false;
  // Upright: each edge runs along x or along y, and the texture follows the axes.
  for (int i = 0; i < 4; ++i) {
    const RenderVertex &a = v[i], &b = v[(i + 1) % 4];
    const bool alongX = a.position.y == b.position.y && a.uv.y == b.uv.y;
    const bool alongY = a.position.x == b.position.x && a.uv.x == b.uv.x;
    if (!alongX && !alongY) return false;
  }
  const RenderVertex* topLeft = &v[0];
  const RenderVertex* bottomRight = &v[0];
  for (int i = 1; i < 4; ++i) {
    if (v[i].position.x + v[i].position.y < topLeft->position.x + topLeft->position.y) topLeft = &v[i];
    if (v[i].position.x + v[i].position.y > bottomRight->position.x + bottomRight->position.y) bottomRight = &v[i];
  }
  const PixelSize raster = texture->RasterSize();
  const int x0 = WholeTexel(topLeft->uv.x, raster.width), y0 = WholeTexel(topLeft->uv.y, raster.height);
  const int x1 = WholeTexel(bottomRight->uv.x, raster.width), y1 = WholeTexel(bottomRight->uv.y, raster.height);
  if (x0 < 0 || y0 < 0 || x1 <= x0 || y1 <= y0) return false;  // a part texel, or mirrored
  draw.source = {x0, y0, x1 - x0, y1 - y0};
  draw.target = CoveredPixels(topLeft->position, bottomRight->position);
  return true;
}

void Device::SendCopy(const NotedDraw& copy) {
  if (copy.target.w <= 0 || copy.target.h <= 0) return;  // it covers no pixel centre
  const Color c = notedVertices_[static_cast<std::size_t>(copy.firstVertex)].color;
  SDL_SetTextureColorMod(copy.handle, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b));
  SDL_SetTextureAlphaMod(copy.handle, ColorByte(c.a));
  SDL_SetTextureBlendMode(copy.handle, copy.hides ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SampleNearestNext(copy.handle, copy.texelForPixel);
  SDL_RenderCopy(renderer_, copy.handle, &copy.source, &copy.target);
  SDL_SetTextureColorMod(copy.handle, 255, 255, 255);
  SDL_SetTextureAlphaMod(copy.handle, 255);
  ++stats_.batches;
}

// (A window on SDL's software renderer drawn through it only; frames drawn on the CPU go
// through SoftRaster.)
// SDL's software renderer can copy a rectangle exactly, but it cannot take a quarter-turned
// texture through that path (it draws it stretched) and its triangles crash for large
// pictures (see SnapToAxes). A turned camera picture goes through SDL's turned copy instead.
bool Device::DrawQuarterTurned(SDL_Texture* texture, const RenderVertex* quad) {
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = ToSdl(quad[i]);
  SnapToAxes(v, 4);
  QuarterTurn turn;
  if (!FindQuarterTurn(v, turn)) return false;
  int tw = 0, th = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
  Flush();
  if (clearPending_) ClearNow();
  const SDL_Rect source{static_cast<int>(std::lround(turn.u0 * tw)), static_cast<int>(std::lround(turn.v0 * th)),
                        static_cast<int>(std::lround((turn.u1 - turn.u0) * tw)),
                        static_cast<int>(std::lround((turn.v1 - turn.v0) * th))};
  const SDL_Color c = v[0].color;
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_RenderCopyExF(renderer_, texture, &source, &turn.destination, 90.0, nullptr, turn.flip);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  ++stats_.polygons;
  ++stats_.batches;
  return true;
}

void Device::AppendFan(const RenderVertex* vertices, int count) {
  const int base = static_cast<int>(batchVertices_.size());
  for (int i = 0; i < count; ++i) batchVertices_.push_back(ToSdl(vertices[i]));
  SDL_Vertex* added = batchVertices_.data() + base;
  SnapToAxes(added, count);
  const int start = FanStart(added, count);
  for (int i = 1; i + 1 < count; ++i) {
    batchIndices_.push_back(base + start);
    batchIndices_.push_back(base + (start + i) % count);
    batchIndices_.push_back(base + (start + i + 1) % count);
  }
}

void Device::Flush() {
  cpuBatchOpen_ = false;
  SendNoted();
}

// The noted draws in order: a rectangle copy each, else one batch for each run of polygons
// with the same picture.
void Device::SendNoted() {
  for (std::size_t i = 0; i < noted_.size();) {
    const NotedDraw& first = noted_[i];
    if (first.copy) {
      SendCopy(first);
      stats_.filled += double(first.target.w) * first.target.h;
      ++i;
      continue;
    }
    bool blends = false, texelForPixel = true;
    for (; i < noted_.size(); ++i) {
      const NotedDraw& draw = noted_[i];
      if (draw.copy || draw.picture != first.picture || draw.handle != first.handle) break;
      if (!batchVertices_.empty() && batchVertices_.size() + static_cast<std::size_t>(draw.count) > kMaxBatchVertices) break;
      AppendFan(notedVertices_.data() + draw.firstVertex, draw.count);
      stats_.filled += std::fabs(TwiceSignedArea(notedVertices_.data() + draw.firstVertex, draw.count)) / 2;
      blends = blends || !draw.hides;
      texelForPixel = texelForPixel && draw.texelForPixel;
    }
    SendBatch(first.handle, blends, texelForPixel);
  }
  noted_.clear();
  notedVertices_.clear();
}

void Device::SendBatch(SDL_Texture* texture, bool blends, bool texelForPixel) {
  const SDL_BlendMode blend = blends ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  if (texture) {
    SDL_SetTextureBlendMode(texture, blend);
    SampleNearestNext(texture, texelForPixel);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, blend);
  }
  if (SDL_RenderGeometry(renderer_, texture, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                         batchIndices_.data(), static_cast<int>(batchIndices_.size())) != 0) {
    static bool reported = false;
    if (!reported) Log::Error(std::string("Drawing failed: ") + SDL_GetError());
    reported = true;
  }
  ++stats_.batches;
  batchVertices_.clear();
  batchIndices_.clear();
}

// SDL sets a texture's filter in the driver at once, not in order with the drawing it has
// queued: what is queued is sent first, and the texture's next use must be the draw that
// follows (the driver's texture binding is left to that texture).
void Device::SampleNearestNext(SDL_Texture* texture, bool nearest) {
  const SDL_ScaleMode wanted = nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  SDL_ScaleMode current = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(texture, &current) == 0 && current == wanted) return;
  SDL_RenderFlush(renderer_);
  SDL_SetTextureScaleMode(texture, wanted);
  ++stats_.filterChanges;
}

void Device::Forget(const Texture* texture) {
  DrawNoted();
  if (texture == cpuBatchPicture_) cpuBatchOpen_ = false;
}

void Device::DrawNoted() {
  DrawNotedBands();  // the frame may still draw from the picture's pixels
  SendNoted();       // or SDL from its texture
}

}  // namespace render
