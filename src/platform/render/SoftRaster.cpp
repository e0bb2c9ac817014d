#include "platform/render/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define GLASSFUL_BLEND_BY_8 1  // chosen when the processor has AVX2
#include <immintrin.h>
#endif

namespace render {

namespace {

// x / 255 for x in [0, 255 * 255], without a division.
inline std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

std::uint8_t Byte(float c) { return static_cast<std::uint8_t>(std::clamp(c, 0.f, 1.f) * 255.f + 0.5f); }

struct Rgba8 {
  std::uint32_t r, g, b, a;
  bool White() const { return r == 255 && g == 255 && b == 255; }
};

Rgba8 ToBytes(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// A quantity that changes linearly over the screen: value + dx * (x - x0) + dy * (y - y0).
struct Plane {
  double value = 0, dx = 0, dy = 0;
  double x0 = 0, y0 = 0;
  double At(double x, double y) const { return value + dx * (x - x0) + dy * (y - y0); }
};

// The corners of the fan triangle with the largest area: the steadiest three to take the
// gradients from (clipping leaves corners that nearly sit on a line).
bool WidestTriangle(const RenderVertex* v, int count, int& b, int& c, double& det) {
  det = 0;
  for (int i = 1; i + 1 < count; ++i) {
    const double d = (double(v[i].position.x) - v[0].position.x) * (double(v[i + 1].position.y) - v[0].position.y) -
                     (double(v[i + 1].position.x) - v[0].position.x) * (double(v[i].position.y) - v[0].position.y);
    if (std::fabs(d) > std::fabs(det)) {
      det = d;
      b = i;
      c = i + 1;
    }
  }
  return std::fabs(det) > 1e-9;
}

template <typename Get>
Plane PlaneOf(const RenderVertex* v, int b, int c, double det, Get get) {
  const RenderVertex &p0 = v[0], &p1 = v[b], &p2 = v[c];
  const double f0 = get(p0), f1 = get(p1) - f0, f2 = get(p2) - f0;
  const double x1 = double(p1.position.x) - p0.position.x, y1 = double(p1.position.y) - p0.position.y;
  const double x2 = double(p2.position.x) - p0.position.x, y2 = double(p2.position.y) - p0.position.y;
  Plane plane;
  plane.value = f0;
  plane.dx = (f1 * y2 - f2 * y1) / det;
  plane.dy = (f2 * x1 - f1 * x2) / det;
  plane.x0 = p0.position.x;
  plane.y0 = p0.position.y;
  return plane;
}

// Where the row through y crosses the polygon: pixel columns [first, end).
bool RowSpan(const RenderVertex* v, int count, double y, int width, int& first, int& end) {
  double left = 1e30, right = -1e30;
  for (int i = 0; i < count; ++i) {
    Vector2 a = v[i].position, b = v[(i + 1) % count].position;
    if (b.y < a.y) std::swap(a, b);  // an edge two pieces share crosses the row at one x for both
    if (a.y <= y && y < b.y) {
      const double x = a.x + (y - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  if (left > right) return false;
  first = std::max(0, static_cast<int>(std::ceil(left - 0.5)));
  end = std::min(width, static_cast<int>(std::ceil(right - 0.5)));
  return first < end;
}

// Two 8-bit lanes at once (bits 0-7 and 16-23): (s * a + d * (255 - a)) / 255, rounded.
inline std::uint32_t MixLanes(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
  std::uint32_t x = s * a + d * (255 - a) + 0x00800080u;
  x += (x >> 8) & 0x00FF00FFu;
  return (x >> 8) & 0x00FF00FFu;
}

// A pixel word holds the bytes r, g, b, a from the lowest address up.
inline std::uint32_t Word(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  std::uint32_t word;
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                 static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a)};
  std::memcpy(&word, bytes, 4);
  return word;
}

// Blends the colour `src` (its own alpha ignored) with alpha `a` over the pixel at `d`, as
// SDL's blend mode does: colour mixed by a, alpha a + alpha behind × (1 - a).
inline void BlendWord(std::uint8_t* d, std::uint32_t src, std::uint32_t a) {
  if (a == 0) return;
  std::uint32_t dst;
  std::memcpy(&dst, d, 4);
  if (a == 255) {
    dst = src | 0xFF000000u;
  } else {
    // With the source's alpha lane at 255 the mix gives a + alpha behind × (1 - a).
    const std::uint32_t full = src | 0xFF000000u;
    dst = MixLanes(full & 0x00FF00FFu, dst & 0x00FF00FFu, a) | (MixLanes((full >> 8) & 0x00FF00FFu, (dst >> 8) & 0x00FF00FFu, a) << 8);
  }
  std::memcpy(d, &dst, 4);
}

inline void BlendPixel(std::uint8_t* d, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  BlendWord(d, Word(r, g, b, 0), a);
}

// Everything one polygon needs while its rows are scanned.
struct Fill {
  const SoftTarget& target;
  const SoftPicture* picture;
  Rgba8 color;          // when the corners share one colour
  bool uniform = true;  // they do
  Plane u, v;           // in texels
  bool smooth = false;  // sampled between texels (a turned picture)
  Plane r, g, b, a;     // 0..255, when they do not
};

void SolidRow(const Fill& f, std::uint8_t* row, int first, int end, double y) {
  if (!f.uniform) {
    for (int x = first; x < end; ++x) {
      const double cx = x + 0.5;
      auto at = [&](const Plane& p) { return static_cast<std::uint32_t>(std::clamp(p.At(cx, y), 0.0, 255.0)); };
      BlendPixel(row + x * 4, at(f.r), at(f.g), at(f.b), at(f.a));
    }
    return;
  }
  const Rgba8 c = f.color;
  if (c.a == 255) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                   static_cast<std::uint8_t>(c.b), 255};
    std::uint32_t word;
    std::memcpy(&word, bytes, 4);
    std::uint32_t* p = reinterpret_cast<std::uint32_t*>(row) + first;
    std::fill(p, p + (end - first), word);
    return;
  }
  for (int x = first; x < end; ++x) BlendPixel(row + x * 4, c.r, c.g, c.b, c.a);
}

// Whether the pixels [first, end) of row y land texel for pixel on one row of the picture, from
// its texel (texX, texY) on: each pixel centre on the texel after the last one's, all on one
// texel row. Gradients of exactly one texel a pixel across and none down say so outright.
// Corners cut by masks carry float noise into the gradients; then the row's own ends decide:
// the first centre sits well inside its texel and the drift over the row stays far below a
// texel's edge.
bool TexelForPixelRow(const Fill& f, int first, int end, double y, long& texX, long& texY) {
  const double u = f.u.At(first + 0.5, y), v = f.v.At(first + 0.5, y);
  const bool exact = std::fabs(f.u.dx - 1) <= 1e-6 && std::fabs(f.v.dx) <= 1e-9;
  if (!exact) {
    constexpr double kMargin = 1e-3;  // of a texel
    const double span = end - 1 - first;
    if (std::fabs(f.u.dx - 1) * span > kMargin || std::fabs(f.v.dx) * span > kMargin) return false;
    const double uFraction = u - std::floor(u), vFraction = v - std::floor(v);
    if (std::min({uFraction, 1 - uFraction, vFraction, 1 - vFraction}) < 2 * kMargin) return false;
  }
  const SoftPicture& pic = *f.picture;
  texX = static_cast<long>(std::floor(u));
  texY = static_cast<long>(std::floor(v));
  return texX >= 0 && texY >= 0 && texY < pic.height && texX + (end - first) <= pic.width;
}

// A row that lands texel for texel on one texel row of an opaque picture drawn untinted:
// a plain copy. False when the row is not of that kind.
bool CopyRow(const Fill& f, std::uint8_t* row, int first, int end, double y) {
  const SoftPicture& pic = *f.picture;
  if (!pic.opaque || !f.uniform || !f.color.White() || f.color.a != 255) return false;
  long texX = 0, texY = 0;
  if (!TexelForPixelRow(f, first, end, y, texX, texY)) return false;
  std::memcpy(row + first * 4, pic.rgba + (texY * pic.width + texX) * 4, static_cast<size_t>(end - first) * 4);
  return true;
}

// Blends `n` texels (RGBA bytes, straight alpha) over `n` pixels as BlendWord does each:
// every channel (s × a + d × (255 - a)) / 255 rounded, the alpha channel's s being 255. The
// rounding is exact for a = 0 and a = 255 too, so no texel needs a branch of its own.
void BlendTexelsBy4(std::uint8_t* d, const std::uint8_t* s, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
  // Two pixels of 16-bit lanes: the source's alpha spread over its four lanes and put at 255.
  auto blendTwo = [&](__m128i src, __m128i dst) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    src = _mm_or_si128(_mm_andnot_si128(alphaLanes, src), _mm_and_si128(alphaLanes, full));
    __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(dst, _mm_sub_epi16(full, a))), half);
    x = _mm_add_epi16(x, _mm_srli_epi16(x, 8));
    return _mm_srli_epi16(x, 8);
  };
  const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 4));
    // Four clear texels leave the pixels as they are, four opaque ones replace them: the blend
    // would give exactly that, at several times the cost (a glass is mostly clear or solid).
    const int alphaSet = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(src, alphaBytes), alphaBytes));
    if (alphaSet == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), src);
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(src, alphaBytes), zero)) == 0xFFFF) continue;
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
    const __m128i low = blendTwo(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
    const __m128i high = blendTwo(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < n; ++i) {
    std::uint32_t texel;
    std::memcpy(&texel, s + i * 4, 4);
    BlendWord(d + i * 4, texel & 0x00FFFFFFu, s[i * 4 + 3]);
  }
}

#if defined(GLASSFUL_BLEND_BY_8)

// The same blend eight pixels at a time, on processors with AVX2 (each 128-bit half of a
// register does what BlendTexelsBy4 does with one), to the same bytes.
// Four pixels of 16-bit lanes in each half: the source's alpha spread over its lanes and put at 255.
__attribute__((target("avx2"))) inline __m256i BlendFourAndFour(__m256i src, __m256i dst) {
  const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
  const __m256i full = _mm256_set1_epi16(255), half = _mm256_set1_epi16(128);
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, 0xFF), 0xFF);
  src = _mm256_or_si256(_mm256_andnot_si256(alphaLanes, src), _mm256_and_si256(alphaLanes, full));
  __m256i x = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(src, a), _mm256_mullo_epi16(dst, _mm256_sub_epi16(full, a))), half);
  x = _mm256_add_epi16(x, _mm256_srli_epi16(x, 8));
  return _mm256_srli_epi16(x, 8);
}

__attribute__((target("avx2"))) void BlendTexelsBy8(std::uint8_t* d, const std::uint8_t* s, int n) {
  int i = 0;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 8 <= n; i += 8) {
    const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i * 4));
    const __m256i alpha = _mm256_and_si256(src, alphaBytes);
    if (static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaBytes))) == 0xFFFFFFFFu) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i * 4), src);
      continue;
    }
    if (static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero))) == 0xFFFFFFFFu) continue;
    const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i * 4));
    const __m256i low = BlendFourAndFour(_mm256_unpacklo_epi8(src, zero), _mm256_unpacklo_epi8(dst, zero));
    const __m256i high = BlendFourAndFour(_mm256_unpackhi_epi8(src, zero), _mm256_unpackhi_epi8(dst, zero));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i * 4), _mm256_packus_epi16(low, high));
  }
  BlendTexelsBy4(d + i * 4, s + i * 4, n - i);
}
#endif

void BlendTexels(std::uint8_t* d, const std::uint8_t* s, int n) {
#if defined(GLASSFUL_BLEND_BY_8)
  static const bool by8 = __builtin_cpu_supports("avx2");
  if (by8) {
    BlendTexelsBy8(d, s, n);
    return;
  }
#endif
  BlendTexelsBy4(d, s, n);
}

// A row of a picture with transparency drawn untinted, texel for pixel along one texel row:
// blended straight from the picture's row. False when the row is not of that kind.
bool BlendRowOver(const Fill& f, std::uint8_t* row, int first, int end, double y) {
  const SoftPicture& pic = *f.picture;
  if (pic.opaque || !f.uniform || !f.color.White() || f.color.a != 255 || f.smooth) return false;
  long texX = 0, texY = 0;
  if (!TexelForPixelRow(f, first, end, y, texX, texY)) return false;
  BlendTexels(row + first * 4, pic.rgba + (texY * pic.width + texX) * 4, end - first);
  return true;
}

// The texel word at (tx, ty), the nearest one.
inline std::uint32_t TexelAt(const SoftPicture& pic, long long tx, long long ty) {
  std::uint32_t texel;
  std::memcpy(&texel, pic.rgba + (ty * pic.width + tx) * 4, 4);
  return texel;
}

// Two words mixed lane by lane: a × (256 - w) + b × w, w in 0..256.
inline std::uint32_t LerpWords(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t lo = (((a & 0x00FF00FFu) * (256 - w) + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  const std::uint32_t hi = ((((a >> 8) & 0x00FF00FFu) * (256 - w) + ((b >> 8) & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  return lo | (hi << 8);
}

// The picture at (fu, fv) (texels, 16.16 fixed point) mixed from the four texels around it,
// the picture's edge texels repeated beyond it, as a GPU's linear filter does.
inline std::uint32_t SmoothTexel(const SoftPicture& pic, long long fu, long long fv) {
  fu -= 1 << 15;  // texel centres sit at half texels
  fv -= 1 << 15;
  const long long x0 = fu >> 16, y0 = fv >> 16;
  const std::uint32_t wx = static_cast<std::uint32_t>((fu >> 8) & 0xFF), wy = static_cast<std::uint32_t>((fv >> 8) & 0xFF);
  std::uint32_t a, b, c, d;  // top-left, top-right, bottom-left, bottom-right
  if (x0 >= 0 && y0 >= 0 && x0 + 1 < pic.width && y0 + 1 < pic.height) {
    const std::uint8_t* p = pic.rgba + (y0 * pic.width + x0) * 4;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + 4, 4);
    std::memcpy(&c, p + pic.width * 4, 4);
    std::memcpy(&d, p + pic.width * 4 + 4, 4);
  } else {
    const long long maxX = pic.width - 1, maxY = pic.height - 1;
    const long long xa = std::clamp(x0, 0LL, maxX), xb = std::clamp(x0 + 1, 0LL, maxX);
    const long long ya = std::clamp(y0, 0LL, maxY), yb = std::clamp(y0 + 1, 0LL, maxY);
    a = TexelAt(pic, xa, ya);
    b = TexelAt(pic, xb, ya);
    c = TexelAt(pic, xa, yb);
    d = TexelAt(pic, xb, yb);
  }
  if (((a | b | c | d) & 0xFF000000u) == 0) return 0;  // all four clear: nothing to mix
  if (a == b && c == d && a == c) return a;          // inside a flat area
  return LerpWords(LerpWords(a, b, wx), LerpWords(c, d, wx), wy);
}

// Where a row of a picture is sampled: (fu, fv) at its first pixel and the step from pixel to
// pixel, in texels (16.16 fixed point).
struct RowWalk {
  long long fu, fv, du, dv;
};

// `n` texels of one texel row, from `fu` on in steps of `du` (16.16 fixed point; `fu` moves on
// past them), the row's end texels repeated beyond it.
inline void GatherAlongTexelRow(const std::uint8_t* texels, long long maxX, long long& fu, long long du, int n,
                                std::uint8_t* out) {
  const long long last = fu + du * (n - 1);
  if (std::min(fu, last) >= 0 && std::max(fu, last) >> 16 <= maxX) {  // all inside: no clamping
    for (int i = 0; i < n; ++i, fu += du) std::memcpy(out + i * 4, texels + (fu >> 16) * 4, 4);
    return;
  }
  for (int i = 0; i < n; ++i, fu += du) std::memcpy(out + i * 4, texels + std::clamp(fu >> 16, 0LL, maxX) * 4, 4);
}

// The texels under `n` pixels of the row, from where `walk` stands (which moves on past them),
// written one word a pixel from `out` on.
void GatherTexels(const Fill& f, RowWalk& walk, int n, std::uint8_t* out) {
  const SoftPicture& pic = *f.picture;
  const long long maxX = pic.width - 1, maxY = pic.height - 1;
  // The walk is kept in locals: written through `out`, the compiler would have to read it back
  // from memory for every pixel.
  long long fu = walk.fu, fv = walk.fv;
  const long long du = walk.du, dv = walk.dv;
  if (f.smooth) {
    for (int i = 0; i < n; ++i, fu += du, fv += dv) {
      const std::uint32_t texel = SmoothTexel(pic, fu, fv);
      std::memcpy(out + i * 4, &texel, 4);
    }
  } else if (dv == 0) {  // an upright picture: the whole row on one texel row
    GatherAlongTexelRow(pic.rgba + std::clamp(fv >> 16, 0LL, maxY) * pic.width * 4, maxX, fu, du, n, out);
  } else {
    const long long lastU = fu + du * (n - 1), lastV = fv + dv * (n - 1);
    const std::uint8_t* texels = pic.rgba;
    const long long stride = pic.width;
    if (std::min(fu, lastU) >= 0 && std::max(fu, lastU) >> 16 <= maxX && std::min(fv, lastV) >= 0 &&
        std::max(fv, lastV) >> 16 <= maxY) {  // all inside the picture: no clamping
      for (int i = 0; i < n; ++i, fu += du, fv += dv) std::memcpy(out + i * 4, texels + ((fv >> 16) * stride + (fu >> 16)) * 4, 4);
    } else {
      for (int i = 0; i < n; ++i, fu += du, fv += dv) {
        const long long at = std::clamp(fv >> 16, 0LL, maxY) * stride + std::clamp(fu >> 16, 0LL, maxX);
        std::memcpy(out + i * 4, texels + at * 4, 4);
      }
    }
  }
  walk.fu = fu;
  walk.fv = fv;
}

// A tinted (or shaded) row: each texel times the colour at its pixel, then blended.
void TintedRow(const Fill& f, std::uint8_t* row, int first, int end, double y, RowWalk walk) {
  for (int x = first; x < end; ++x) {
    std::uint8_t t[4];
    GatherTexels(f, walk, 1, t);
    Rgba8 c = f.color;
    if (!f.uniform) {
      const double cx = x + 0.5;
      auto at = [&](const Plane& p) { return static_cast<std::uint32_t>(std::clamp(p.At(cx, y), 0.0, 255.0)); };
      c = {at(f.r), at(f.g), at(f.b), at(f.a)};
    }
    const std::uint32_t a = c.a == 255 ? t[3] : Div255(t[3] * c.a);
    if (a == 0) continue;
    std::uint8_t* d = row + x * 4;
    if (c.White()) {
      std::uint32_t texel;
      std::memcpy(&texel, t, 4);
      BlendWord(d, texel & 0x00FFFFFFu, a);
    } else {
      BlendPixel(d, Div255(t[0] * c.r), Div255(t[1] * c.g), Div255(t[2] * c.b), a);
    }
  }
}

void PictureRow(const Fill& f, std::uint8_t* row, int first, int end, double y) {
  if (CopyRow(f, row, first, end, y) || BlendRowOver(f, row, first, end, y)) return;
  constexpr double kOne = 65536.0;
  RowWalk walk{std::llround(f.u.At(first + 0.5, y) * kOne), std::llround(f.v.At(first + 0.5, y) * kOne),
               std::llround(f.u.dx * kOne), std::llround(f.v.dx * kOne)};
  if (!f.uniform || !f.color.White() || f.color.a != 255) {
    TintedRow(f, row, first, end, y, walk);
  } else if (f.picture->opaque) {
    GatherTexels(f, walk, end - first, row + first * 4);  // the texels replace the pixels
  } else {
    // The texels under the row, then blended together, a stretch at a time.
    constexpr int kStretch = 256;
    std::uint8_t texels[kStretch * 4];
    for (int x = first; x < end;) {
      const int n = std::min(kStretch, end - x);
      GatherTexels(f, walk, n, texels);
      BlendTexels(row + x * 4, texels, n);
      x += n;
    }
  }
}

// Whether the picture's rows run across the screen at a slant (it is turned by an angle that
// is no quarter turn), where nearest texels would show as steps along every edge inside it.
bool Slanted(const Plane& u, const Plane& v) {
  constexpr double kLevel = 1e-3;  // texels per pixel: float noise of a quarter turn is far below
  return (std::fabs(u.dx) > kLevel && std::fabs(u.dy) > kLevel) || (std::fabs(v.dx) > kLevel && std::fabs(v.dy) > kLevel);
}

bool SameColor(const RenderVertex* v, int count) {
  for (int i = 1; i < count; ++i) {
    const Color &a = v[0].color, &b = v[i].color;
    if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) return false;
  }
  return true;
}

}  // namespace

void SoftFillConvex(const SoftTarget& target, const SoftPicture* picture, const RenderVertex* v, int count) {
  SoftFillConvexPart(target, picture, v, count, v, count);
}

void SoftFillConvexPart(const SoftTarget& target, const SoftPicture* picture, const RenderVertex* part, int partCount,
                        const RenderVertex* v, int count) {
  if (count < 3 || partCount < 3 || !target.pixels) return;
  if (picture && (!picture->rgba || picture->width <= 0 || picture->height <= 0)) return;
  float top = part[0].position.y, bottom = part[0].position.y;
  for (int i = 1; i < partCount; ++i) {
    top = std::min(top, part[i].position.y);
    bottom = std::max(bottom, part[i].position.y);
  }
  const int firstRow = std::max({0, target.rowBegin, static_cast<int>(std::ceil(top - 0.5f))});
  const int endRow = std::min({target.height, target.rowEnd, static_cast<int>(std::ceil(bottom - 0.5f))});
  if (firstRow >= endRow) return;  // nothing of it in these rows
  int b = 1, c = 2;
  double det = 0;
  if (!WidestTriangle(v, count, b, c, det)) return;
  Fill fill{target, picture, ToBytes(v[0].color), SameColor(v, count), {}, {}, false, {}, {}, {}, {}};
  if (picture) {
    const double w = picture->width, h = picture->height;
    fill.u = PlaneOf(v, b, c, det, [w](const RenderVertex& p) { return p.uv.x * w; });
    fill.v = PlaneOf(v, b, c, det, [h](const RenderVertex& p) { return p.uv.y * h; });
    fill.smooth = target.smoothTurns && !picture->soft && Slanted(fill.u, fill.v);
  }
  if (!fill.uniform) {
    fill.r = PlaneOf(v, b, c, det, [](const RenderVertex& p) { return std::clamp(p.color.r, 0.f, 1.f) * 255.0; });
    fill.g = PlaneOf(v, b, c, det, [](const RenderVertex& p) { return std::clamp(p.color.g, 0.f, 1.f) * 255.0; });
    fill.b = PlaneOf(v, b, c, det, [](const RenderVertex& p) { return std::clamp(p.color.b, 0.f, 1.f) * 255.0; });
    fill.a = PlaneOf(v, b, c, det, [](const RenderVertex& p) { return std::clamp(p.color.a, 0.f, 1.f) * 255.0; });
  } else if (fill.color.a == 0) {
    return;
  }
  for (int y = firstRow; y < endRow; ++y) {
    const double centre = y + 0.5;
    int first = 0, end = 0;
    if (!RowSpan(part, partCount, centre, target.width, first, end)) continue;
    std::uint8_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
    if (picture) {
      PictureRow(fill, row, first, end, centre);
    } else {
      SolidRow(fill, row, first, end, centre);
    }
  }
}

void SoftClear(const SoftTarget& target, Color color) {
  const RenderVertex corners[4] = {
      {{0, 0}, {}, color},
      {{static_cast<float>(target.width), 0}, {}, color},
      {{static_cast<float>(target.width), static_cast<float>(target.height)}, {}, color},
      {{0, static_cast<float>(target.height)}, {}, color},
  };
  // A clear replaces what is there, whatever its alpha: fill opaque first, then set alpha.
  Color solid = color;
  solid.a = 1;
  RenderVertex opaque[4];
  for (int i = 0; i < 4; ++i) opaque[i] = {corners[i].position, {}, solid};
  SoftFillConvex(target, nullptr, opaque, 4);
  const std::uint8_t alpha = Byte(color.a);
  if (alpha == 255) return;
  for (int y = std::max(0, target.rowBegin); y < std::min(target.height, target.rowEnd); ++y) {
    std::uint8_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
    for (int x = 0; x < target.width; ++x) row[x * 4 + 3] = alpha;
  }
}

}  // namespace render
