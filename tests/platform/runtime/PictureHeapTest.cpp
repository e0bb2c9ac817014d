#include "platform/runtime/PictureHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <unistd.h>
#endif

namespace {

// A picture-sized block comes from the heap (below the program break) once the heap is
// ready, where it would otherwise be a mapping of its own far above it.
TEST(PictureHeap, PictureSizedBlocksComeFromTheHeap) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the heap is only readied over glibc's own allocator";
#else
  PictureHeap::Prepare();
  constexpr std::size_t kFullScreen = 1080u * 1920u * 4u;
  void* block = std::malloc(kFullScreen);
  ASSERT_NE(block, nullptr);
  const auto at = reinterpret_cast<std::uintptr_t>(block);
  const auto heapEnd = reinterpret_cast<std::uintptr_t>(sbrk(0));
  EXPECT_LE(at + kFullScreen, heapEnd);
  std::free(block);
#endif
}

}  // namespace
