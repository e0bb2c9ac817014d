// The pool that tween drivers are made in: a free list of fixed-size blocks, grown a chunk at a
// time and never shrunk (a game keeps a steady number of tweens alive).
#include <new>
#include <vector>

#include "platform/tween/TweenDriver.h"

namespace tween::detail {

namespace {

constexpr std::size_t kBlocksPerChunk = 64;

union Block {
  Block* next;
  alignas(std::max_align_t) unsigned char bytes[Driver::kBlockSize];
};

struct Pool {
  Block* free = nullptr;
  std::vector<Block*> chunks;
  ~Pool() {
    for (Block* c : chunks) delete[] c;
  }
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

}  // namespace

void* Driver::operator new(std::size_t size) {
  if (size > kBlockSize) return ::operator new(size);
  Pool& pool = ThePool();
  if (!pool.free) {
    Block* chunk = new Block[kBlocksPerChunk];
    pool.chunks.push_back(chunk);
    for (std::size_t i = 0; i < kBlocksPerChunk; ++i) {
      chunk[i].next = pool.free;
      pool.free = &chunk[i];
    }
  }
  Block* b = pool.free;
  pool.free = b->next;
  return b;
}

void Driver::operator delete(void* p, std::size_t size) {
  if (!p) return;
  if (size > kBlockSize) {
    ::operator delete(p);
    return;
  }
  Block* b = static_cast<Block*>(p);
  Pool& pool = ThePool();
  b->next = pool.free;
  pool.free = b;
}

}  // namespace tween::detail
