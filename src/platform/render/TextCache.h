#pragma once
// Rendered text runs, kept as textures. Each run (text, pixel size, bold) is rendered once by
// SDL2_ttf in white and drawn tinted with the text colour through Device::DrawQuad, so masks
// cut text like any picture. The least recently used runs are dropped once the cache holds
// more than its limits, so texts that keep changing (a counter, a timer) do not grow memory.
//
// Looking up a cached run allocates nothing.
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Math.h"
#include "platform/render/ClipStack.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Texture.h"

namespace render {

class Device;

struct TextCacheLimits {
  std::size_t maxEntries = 512;
  std::size_t maxPixels = 16u << 20;  // texels of all kept runs together
};

class TextCache {
 public:
  using Limits = TextCacheLimits;

  explicit TextCache(Device& device, Limits limits = {});
  ~TextCache();

  // The faces that layouts for this cache should measure with.
  FontLibrary& Fonts() { return fonts_; }

  // The white texture of one run, rendered on first use; null for empty text or when the
  // font is missing. Valid until the entry is dropped: use it at once, do not keep it.
  const Texture* Get(std::string_view text, int pixelSize, bool bold);

  // Draws every run of `layout` in its box, whose screen corners are given in the quad order
  // of RenderTypes.h (bottom-left, top-left, top-right, bottom-right). The box may be rotated
  // or scaled: box pixels map onto the corners (a box side of length 0 maps one box pixel to
  // one screen pixel). For sharp text, lay out at the screen's font size and pass corners one
  // box pixel per screen pixel apart.
  void Draw(const TextLayout& layout, const Vector2 boxCorners[4], Color color,
            const ClipStack& clip = ClipStack::None());

  // True when the run is cached (does not count as a use).
  bool Contains(std::string_view text, int pixelSize, bool bold) const {
    return index_.count(Key{text, pixelSize, bold}) > 0;
  }

  void SetLimits(Limits limits);
  void Clear();
  std::size_t Count() const { return entries_.size(); }
  std::size_t Pixels() const { return pixels_; }

 private:
  struct Entry {
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    std::unique_ptr<Texture> texture;  // null when the run could not be rendered
    std::size_t pixels = 0;
  };
  // Views into an entry's own text, so lookups build no string.
  struct Key {
    std::string_view text;
    int pixelSize;
    bool bold;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<std::string_view>()(k.text) ^ (static_cast<std::size_t>(k.pixelSize) * 2654435761u) ^
             (k.bold ? 0x9e3779b9u : 0u);
    }
  };
  using Entries = std::list<Entry>;  // most recently used first

  void Render(Entry& entry);
  void Trim();

  Device& device_;
  Limits limits_;
  FontLibrary fonts_;
  Entries entries_;
  std::unordered_map<Key, Entries::iterator, KeyHash> index_;
  std::size_t pixels_ = 0;
};

}  // namespace render
