/*
 * Finds or renders the texture of a text run and draws laid-out runs as tinted quads. The list
 * holds the entries in order of use, and the index maps keys that view each entry's own text to
 * list positions, so the two must change together. Get moves a hit to the front or renders a new
 * entry there, then trims from the back. Draw calls Get for each run, which may drop textures
 * fetched earlier.
 */
#include "platform/render/TextCache.h"

#include "platform/engine/Log.h"
#include "platform/render/Device.h"

namespace render {

namespace {

// A box side in screen pixels per box pixel, as a vector.
Vector2 Axis(Vector2 edge, float boxLength, Vector2 fallback) {
  // An edge of 200 screen pixels over a box 100 wide gives a vector of length 2. A zero box length
  // gives a unit vector, and an edge without length has no direction, so the fallback serves.
  const float length = edge.Length();
  if (length <= 0) return fallback;
  return boxLength > 0 ? edge / boxLength : edge / length;
}

}  // namespace

TextCache::TextCache(Device& device, Limits limits) : device_(device), limits_(limits) {}

TextCache::~TextCache() { Clear(); }

const Texture* TextCache::Get(std::string_view text, int pixelSize, bool bold) {
  if (text.empty()) return nullptr;
  if (auto found = index_.find(Key{text, pixelSize, bold}); found != index_.end()) {
    // Splicing relinks the node without moving it, so the iterator and the text view held by the
    // index stay valid.
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->texture.get();
  }
  entries_.emplace_front();
  Entry& entry = entries_.front();
  entry.text.assign(text);
  entry.pixelSize = pixelSize;
  entry.bold = bold;
  // A failed render is kept with a null texture and no pixels, so the same run is not tried again
  // at each draw.
  Render(entry);
  // The key must view the entry's copy, as the caller's text may be gone by the next lookup.
  index_.emplace(Key{entry.text, pixelSize, bold}, entries_.begin());
  pixels_ += entry.pixels;
  Trim();
  return entry.texture.get();
}

void TextCache::Render(Entry& entry) {
  Font* font = fonts_.Get(entry.pixelSize, entry.bold);
  if (!font) return;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font->Handle(), entry.text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) {
    Log::Warning("Text could not be rendered: " + entry.text + ": " + TTF_GetError());
    return;
  }
  entry.texture = Texture::FromSurface(device_, surface, {static_cast<float>(surface->w), static_cast<float>(surface->h)});
  entry.pixels = static_cast<std::size_t>(surface->w) * surface->h;
  SDL_FreeSurface(surface);
}

void TextCache::Trim() {
  // The newest entry always stays: it is about to be drawn.
  while (entries_.size() > 1 && (entries_.size() > limits_.maxEntries || pixels_ > limits_.maxPixels)) {
    Entry& oldest = entries_.back();
    // Erased before the entry is popped, because the index key views that entry's text.
    index_.erase(Key{oldest.text, oldest.pixelSize, oldest.bold});
    pixels_ -= oldest.pixels;
    entries_.pop_back();
  }
}

void TextCache::Draw(const TextLayout& layout, const Vector2 boxCorners[4], Color color, const ClipStack& clip) {
  if (color.a <= 0) return;
  const Vector2 box = layout.Style().box;
  const Vector2 origin = boxCorners[1];
  const Vector2 right = Axis(boxCorners[2] - boxCorners[1], box.x, {1, 0});
  const Vector2 down = Axis(boxCorners[0] - boxCorners[1], box.y, {0, 1});
  for (const TextRun& run : layout.Runs()) {
    const Texture* texture = Get(layout.RunText(run), layout.PixelSize(), run.bold);
    if (!texture) continue;
    // The quad takes the texture's own size, not the run's measured width. At two screen pixels
    // per box pixel, a texture 30 wide at x 10 covers 20 to 80 from the origin.
    const auto size = texture->RasterSize();
    const Vector2 topLeft = origin + right * run.position.x + down * run.position.y;
    const Vector2 across = right * static_cast<float>(size.width), downward = down * static_cast<float>(size.height);
    const Vector2 corners[4] = {topLeft + downward, topLeft, topLeft + across, topLeft + across + downward};
    device_.DrawQuad(texture, corners, UvRect::Full(), color, clip);
  }
}

// Lower limits take effect at once, though one entry remains even with limits of zero.
void TextCache::SetLimits(Limits limits) {
  limits_ = limits;
  Trim();
}

void TextCache::Clear() {
  index_.clear();
  entries_.clear();
  pixels_ = 0;
}

}  // namespace render
