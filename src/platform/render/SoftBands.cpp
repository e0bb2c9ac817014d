/*
 * Notes a frame's polygons and clears in order, then replays the whole list once per 64-row band,
 * the calling thread and any woken helpers taking bands from one atomic counter. Fill and Clear
 * only add to the lists; Draw publishes the target under the mutex, works through bands itself,
 * waits for the last one and empties the lists. While bands are drawn the lists are only read, so
 * DrawBand takes no lock.
 */
#include "platform/render/SoftBands.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

namespace render {

namespace {

// Rows of one band. Thin bands taken in turn keep the threads about equally busy however the
// drawing is spread over the frame; each band costs every drawing one setup.
constexpr int kBandRows = 64;
// A frame smaller than this is drawn by the calling thread alone: waking helpers would cost
// more than they save.
constexpr long long kPixelsWorthHelpers = 320LL * 480;
constexpr int kMostThreads = 4;

// Adding 1 to the word moves only the band on: generation 3, band 2 is 0x0000000300000002.
constexpr std::uint64_t Word(std::uint64_t generation, std::uint64_t band) { return generation << 32 | band; }

}  // namespace

SoftBands::SoftBands(int threads) : threads_(std::clamp(threads, 1, kMostThreads)) {
  helpers_.reserve(static_cast<std::size_t>(threads_ - 1));
  // Started in the body, once every member a helper touches has been initialised.
  for (int i = 1; i < threads_; ++i) helpers_.emplace_back([this] { HelperLoop(); });
}

SoftBands::~SoftBands() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock, or a helper between its check and its sleep would miss the wake and join
    // would hang.
    quit_ = true;
  }
  start_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

int SoftBands::ThreadsForThisMachine() {
  // May be 0 when unknown; the clamp below turns that into 1.
  int processors = static_cast<int>(std::thread::hardware_concurrency());
#if defined(__linux__)
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) processors = CPU_COUNT(&allowed);
#endif
  return std::clamp(processors, 1, kMostThreads);
}

int SoftBands::Fill(const SoftPicture* picture, const RenderVertex* vertices, int count, bool occludes) {
  // Cut before the new polygon is noted, so it cannot cut itself.
  const int cut = occludes && occluder_.Take(vertices, count) ? CutHidden() : 0;
  Drawing drawing;
  drawing.hasPicture = picture != nullptr;
  if (picture) drawing.picture = *picture;
  // Offsets, not pointers: vertices_ may move as it grows.
  drawing.firstVertex = drawing.wholeFirst = static_cast<int>(vertices_.size());
  drawing.count = drawing.wholeCount = count;
  vertices_.insert(vertices_.end(), vertices, vertices + count);
  drawings_.push_back(drawing);
  return cut;
}

int SoftBands::CutHidden() {
  // Each piece keeps the whole it came from, which shades it.
  return occluder_.CutNoted(
      drawings_, vertices_, [](const Drawing& d) { return !d.clear; }, [](Drawing&) {});
}

void SoftBands::Clear(Color color) {
  Drawing drawing;
  drawing.clear = true;
  drawing.color = color;
  drawings_.push_back(drawing);
}

void SoftBands::DrawBand(SoftTarget band) const {
  for (const Drawing& d : drawings_) {
    if (d.clear) {
      SoftClear(band, d.color);
    } else {
      // The piece bounds the pixels while the whole polygon gives the gradients, so a cut does not
      // shift the shading.
      SoftFillConvexPart(band, d.hasPicture ? &d.picture : nullptr, vertices_.data() + d.firstVertex, d.count,
                         vertices_.data() + d.wholeFirst, d.wholeCount);
    }
  }
}

void SoftBands::TakeBands(std::uint64_t generation, const SoftTarget& target, int bands) {
  for (;;) {
    std::uint64_t word = nextBand_.load(std::memory_order_acquire);
    int band = 0;
    do {
      band = static_cast<int>(word & 0xFFFFFFFFu);
      if (word >> 32 != (generation & 0xFFFFFFFFu) || band >= bands) return;
    } while (!nextBand_.compare_exchange_weak(word, word + 1, std::memory_order_acq_rel));
    SoftTarget rows = target;
    rows.rowBegin = band * kBandRows;
    rows.rowEnd = rows.rowBegin + kBandRows;
    DrawBand(rows);
    if (bandsDone_.fetch_add(1, std::memory_order_acq_rel) + 1 == bands) {
      const std::lock_guard<std::mutex> lock(mutex_);  // the caller may be about to wait
      done_.notify_one();
    }
  }
}

void SoftBands::Draw(const SoftTarget& target) {
  if (drawings_.empty()) return;
  // Rounded up: 1000 rows make 16 bands, the last clipped to rows 960 to 999.
  const int bands = (target.height + kBandRows - 1) / kBandRows;
  const bool helped = threads_ > 1 && static_cast<long long>(target.width) * target.height >= kPixelsWorthHelpers;
  std::uint64_t generation = 0;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    generation = ++generation_;
    target_ = target;
    bands_ = bands;
    bandsDone_.store(0, std::memory_order_relaxed);
    nextBand_.store(Word(generation & 0xFFFFFFFFu, 0), std::memory_order_release);
  }
  if (helped) start_.notify_all();
  TakeBands(generation, target, bands);
  {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return bandsDone_.load(std::memory_order_acquire) == bands; });
  }
  // Every band taken has been counted done by now, so no helper still reads the lists.
  drawings_.clear();
  vertices_.clear();
}

void SoftBands::HelperLoop() {
  std::uint64_t seen = 0;
  for (;;) {
    SoftTarget target;
    int bands = 0;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Comparing generations lets a helper that was busy during the notify still find the new
      // frame.
      start_.wait(lock, [&] { return quit_ || generation_ != seen; });
      if (quit_) return;
      seen = generation_;
      target = target_;
      bands = bands_;
    }
    TakeBands(seen, target, bands);
  }
}

}  // namespace render
