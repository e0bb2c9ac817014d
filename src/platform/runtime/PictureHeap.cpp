#include "platform/runtime/PictureHeap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
constexpr std::size_t kHugePage = 2u << 20;
// Blocks up to this size come from the heap: more than the largest picture a screen needs.
constexpr int kLargestFromHeap = 64 << 20;
// The stretch grown at once and offered for huge pages; only what is touched is ever backed.
constexpr int kStretch = 96 << 20;
// Freed memory at the heap's top is kept up to this much rather than given back.
constexpr int kKeptAtTop = 256 << 20;
constexpr std::size_t kProbe = 1u << 20;
// What the heap grows by beyond a request afterwards (the C library's usual step).
constexpr int kUsualTopPad = 128 << 10;

std::uintptr_t RoundUp(std::uintptr_t value) { return (value + kHugePage - 1) & ~(kHugePage - 1); }
std::uintptr_t RoundDown(std::uintptr_t value) { return value & ~(kHugePage - 1); }

void Prepare() {
  if (mallopt(M_MMAP_THRESHOLD, kLargestFromHeap) == 0 || mallopt(M_TRIM_THRESHOLD, kKeptAtTop) == 0) return;
  // One growth of the heap by the whole stretch: a block the heap's top cannot hold, with the
  // stretch asked for on top of it.
  mallopt(M_TOP_PAD, kStretch);
  const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  void* probe = std::malloc(kProbe);
  const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
  mallopt(M_TOP_PAD, kUsualTopPad);
  const auto at = reinterpret_cast<std::uintptr_t>(probe);
  // Only when the block really came from the heap's new stretch (not from a mapping, nor from
  // another allocator's memory) is that stretch marked.
  const bool grown = probe && after > before && at >= before - kProbe && at + kProbe <= after;
  std::free(probe);
  if (!grown) return;
  const std::uintptr_t start = RoundUp(at), end = RoundDown(after);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}
#else
void Prepare() {}
#endif

}  // namespace

void PictureHeap::Prepare() { ::Prepare(); }
