// How each kind of graphic draws itself through the render device.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/RectTransform.h"
#include "platform/render/Shapes.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/CanvasDrawContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScreenPoints.h"
#include "platform/ui/Text.h"

// ---- Context ------------------------------------------------------------------------------

void CanvasDrawContext::RectToScreen(const Rect& local, Vector2 out[4]) const {
  ScreenPoints::LocalRectToScreen(localToWorld, local, out);
}

float CanvasDrawContext::PixelsPerUnit() const {
  const Vector2 o = ScreenPoints::LocalPointToScreen(localToWorld, {0, 0});
  const Vector2 x = ScreenPoints::LocalPointToScreen(localToWorld, {1, 0}) - o;
  const Vector2 y = ScreenPoints::LocalPointToScreen(localToWorld, {0, 1}) - o;
  return std::sqrt(std::fabs(x.x * y.y - x.y * y.x));
}

Color CanvasDrawContext::ColorOf(const Graphic& g) const {
  Color c = g.color * g.tint();
  c.a *= alpha;
  return c;
}

// ---- Image --------------------------------------------------------------------------------

namespace {

render::FillMethod RenderFill(Image::FillMethod m) {
  switch (m) {
    case Image::FillMethod::Horizontal: return render::FillMethod::Horizontal;
    case Image::FillMethod::Vertical: return render::FillMethod::Vertical;
    case Image::FillMethod::Radial360: break;
  }
  return render::FillMethod::Radial360;
}

// The pixel size a picture drawn over `corners` covers on screen, for rasterising it at that
// size. A picture larger than the whole screen (a layer that mostly lies outside it or under
// a mask) is rasterised at no more than the screen's pixel count, in proportion.
void SizeOnScreen(const Vector2 corners[4], render::PixelSize screen, int& width, int& height) {
  float w = (corners[3] - corners[0]).Length(), h = (corners[1] - corners[0]).Length();
  const float area = w * h, limit = static_cast<float>(screen.width) * static_cast<float>(screen.height);
  if (area > limit && limit > 0) {
    const float shrink = std::sqrt(limit / area);
    w *= shrink;
    h *= shrink;
  }
  width = std::max(1, static_cast<int>(std::lround(w)));
  height = std::max(1, static_cast<int>(std::lround(h)));
}

// How far a picture may be drawn from its size at the canvas scale and still use that raster:
// pictures that wobble or pulse a little around it (a tenth is a common pulse) are not
// rasterised again for every size.
constexpr float kNearCanvasScale = 0.15f;

bool Near(float drawn, float atCanvasScale) {
  return atCanvasScale > 0 && std::fabs(drawn / atCanvasScale - 1) <= kNearCanvasScale;
}

// The picture for `corners`: its raster at the canvas scale when it is drawn (nearly) that
// size, else a raster of the size it covers on screen, so that a layer stretched over the
// screen is not stretched again every frame.
const render::Texture* TextureOver(Sprite& sprite, render::Device& device, float scale, const Vector2 corners[4]) {
  const Vector2 atCanvasScale = sprite.size() * scale;
  if (Near((corners[3] - corners[0]).Length(), atCanvasScale.x) && Near((corners[1] - corners[0]).Length(), atCanvasScale.y)) {
    return sprite.TextureFor(device, scale);
  }
  int width = 0, height = 0;
  SizeOnScreen(corners, device.Size(), width, height);
  return sprite.TextureAtSize(device, width, height);
}

}  // namespace

const render::Texture* Image::PictureOver(Sprite& sprite, bool sliced, render::Device& device, float canvasScale,
                                          const Vector2 corners[4]) {
  if (sliced) return sprite.TextureFor(device, canvasScale);
  return TextureOver(sprite, device, canvasScale, corners);
}

void Image::Draw(const CanvasDrawContext& ctx) {
  const Color tint = ctx.ColorOf(*this);
  if (tint.a <= 0) return;
  const bool sliced = type == Type::Sliced && sprite && sprite->hasBorder();
  Vector2 corners[4];
  ctx.RectToScreen(type == Type::Sliced ? GetPixelAdjustedRect() : DrawnRect(), corners);
  // A nine-slice keeps its corners at the canvas scale; every other picture is rasterised at
  // the size it covers on screen. A missing picture was logged once by the texture cache.
  const render::Texture* texture = nullptr;
  if (sprite) {
    texture = PictureOver(*sprite, sliced, ctx.device, ctx.mapping.scaleFactor, corners);
    if (!texture) return;
  }
  switch (type) {
    case Type::Sliced:
      if (sliced) {
        render::DrawSliced(ctx.device, texture, corners, sprite->border(), ctx.PixelsPerUnit(), tint, ctx.clip, fillCenter);
      } else {
        ctx.device.DrawQuad(texture, corners, render::UvRect::Full(), tint, ctx.clip);
      }
      return;
    case Type::Filled: {
      const render::FillSpec fill{RenderFill(fillMethod), Math::Clamp01(fillAmount), fillOrigin, fillClockwise};
      render::DrawFilled(ctx.device, texture, corners, render::UvRect::Full(), tint, fill, ctx.clip);
      return;
    }
    case Type::Simple: break;
  }
  ctx.device.DrawQuad(texture, corners, render::UvRect::Full(), tint, ctx.clip);
}

// ---- RawImage -----------------------------------------------------------------------------

void RawImage::Draw(const CanvasDrawContext& ctx) {
  const Color tint = ctx.ColorOf(*this);
  if (tint.a <= 0) return;
  // No picture yet (a camera still waiting for its permission), nothing to show: unlike an
  // Image, a RawImage is its texture, and its colour only tints it.
  if (!texture) return;
  const render::Texture* gpu = texture->Upload(ctx.device);
  if (!gpu) return;
  Vector2 corners[4];
  ctx.RectToScreen(GetPixelAdjustedRect(), corners);
  // The layout's uvRect counts y up from the bottom; the device's v runs down from the top.
  const render::UvRect uv{uvRect.x, 1 - (uvRect.y + uvRect.height), uvRect.x + uvRect.width, 1 - uvRect.y};
  ctx.device.DrawQuad(gpu, corners, uv, tint, ctx.clip);
}

// ---- Text ---------------------------------------------------------------------------------

struct Text::LayoutCache {
  render::TextLayout layout;
  const render::Device* device = nullptr;
  std::string text;  // as last laid out, bold marks included
  render::TextStyle style;  // as it was before fitting
  struct Fit {
    bool on;
    int min, max;
    bool operator==(const Fit& o) const { return on == o.on && min == o.min && max == o.max; }
  } fit{false, 0, 0};
  std::string scratch;
};

namespace {

bool SameStyle(const render::TextStyle& a, const render::TextStyle& b) {
  return a.fontSize == b.fontSize && a.box == b.box && a.wrap == b.wrap && a.hAlign == b.hAlign &&
         a.vAlign == b.vAlign && a.lineSpacing == b.lineSpacing;
}

render::HAlign HorizontalOf(TextAnchor a) {
  switch (static_cast<int>(a) % 3) {
    case 0: return render::HAlign::Left;
    case 1: return render::HAlign::Center;
    default: return render::HAlign::Right;
  }
}

render::VAlign VerticalOf(TextAnchor a) {
  switch (static_cast<int>(a) / 3) {
    case 0: return render::VAlign::Top;
    case 1: return render::VAlign::Middle;
    default: return render::VAlign::Bottom;
  }
}

}  // namespace

Text::Text() = default;
Text::~Text() { delete cache_; }

Text::LayoutCache& Text::Cache() {
  if (!cache_) cache_ = new LayoutCache();
  return *cache_;
}

namespace {

// Whether a layout fits its box: no line wider than the box, all lines within its height,
// and no word broken between its letters to make it narrow enough.
bool FitsItsBox(const render::TextLayout& layout) {
  constexpr float kHair = 0.5f;  // pixels of rounding
  const Vector2 box = layout.Style().box;
  const Vector2 extent = layout.Extent();
  if (extent.x > box.x + kHair || extent.y > box.y + kHair) return false;
  const std::string_view plain = layout.PlainText();
  std::vector<std::uint32_t> lineEnds(static_cast<size_t>(layout.LineCount()), 0);
  for (const render::TextRun& run : layout.Runs()) {
    auto& end = lineEnds[static_cast<size_t>(run.line)];
    end = std::max(end, run.start + run.length);
  }
  for (size_t line = 0; line + 1 < lineEnds.size(); ++line) {
    const std::uint32_t end = lineEnds[line];
    const bool atBreak = end >= plain.size() || plain[end] == ' ' || plain[end] == '\n' ||
                         (end > 0 && plain[end - 1] == ' ');
    if (!atBreak) return false;
  }
  return true;
}

}  // namespace

void Text::LayOut(render::FontLibrary& fonts, float ppu, render::TextLayout& out) {
  const Rect r = GetPixelAdjustedRect();
  render::TextStyle style;
  style.box = Vector2{r.width * ppu, r.height * ppu};
  style.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  style.hAlign = HorizontalOf(alignment);
  style.vAlign = VerticalOf(alignment);
  style.lineSpacing = lineSpacing;
  std::string marked = fontStyle == FontStyle::Bold ? "<b>" + text + "</b>" : text;
  auto build = [&](int size) {
    style.fontSize = static_cast<float>(size) * ppu;
    out.Build(fonts, marked, style);
  };
  if (!resizeTextForBestFit) return build(fontSize);
  // The largest size that fits, found by halving the range: a larger size never fits better.
  int fits = std::min(resizeTextMinSize, resizeTextMaxSize), tooLarge = resizeTextMaxSize + 1;
  build(resizeTextMaxSize);
  if (FitsItsBox(out)) return;
  tooLarge = resizeTextMaxSize;
  while (tooLarge - fits > 1) {
    const int middle = (fits + tooLarge) / 2;
    build(middle);
    (FitsItsBox(out) ? fits : tooLarge) = middle;
  }
  build(fits);
}

void Text::Draw(const CanvasDrawContext& ctx) {
  const Color tint = ctx.ColorOf(*this);
  if (tint.a <= 0 || text.empty()) return;
  const Rect r = GetPixelAdjustedRect();
  const float ppu = ctx.PixelsPerUnit();
  // What the layout depends on, to lay it out again only when one of them changed.
  render::TextStyle key;
  key.fontSize = static_cast<float>(fontSize) * ppu;
  key.box = Vector2{r.width * ppu, r.height * ppu};
  key.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  key.hAlign = HorizontalOf(alignment);
  key.vAlign = VerticalOf(alignment);
  key.lineSpacing = lineSpacing;
  const LayoutCache::Fit fit{resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize};

  LayoutCache& cache = Cache();
  std::string& marked = cache.scratch;
  if (fontStyle == FontStyle::Bold) {
    marked.assign("<b>").append(text).append("</b>");
  } else {
    marked.assign(text);
  }
  if (cache.device != &ctx.device || marked != cache.text || !SameStyle(key, cache.style) || !(fit == cache.fit)) {
    LayOut(ctx.device.Text().Fonts(), ppu, cache.layout);
    cache.device = &ctx.device;
    cache.text.assign(marked);
    cache.style = key;
    cache.fit = fit;
  }
  Vector2 corners[4];
  ctx.RectToScreen(r, corners);
  ctx.device.Text().Draw(cache.layout, corners, tint, ctx.clip);
}
