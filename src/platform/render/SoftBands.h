#pragma once
// A frame drawn on the CPU by several threads at once: the frame's polygons and clears are
// noted as they come, and when its pixels are needed the frame is cut into horizontal bands,
// each drawn by one thread with every noted drawing in order, clipped to its rows. A pixel
// belongs to one band only and sees the same drawings in the same order as when the frame is
// drawn by one thread, so the picture is the same to the bit. Each thread takes the next band
// nobody has taken: a helper the system is slow to wake leaves its share to the others, and
// the calling thread draws the whole frame itself if need be.
//
// The drawing threads touch nothing but the frame's pixels and the pictures' texels, which
// must stay as they are until Draw() has returned (the device draws what is noted before a
// picture changes or goes away). The game itself stays on the main thread; the helpers wait
// on a condition variable between frames. Noting allocates nothing once the frame's largest
// list has been seen.
//
// Main thread only (the helpers are its own).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/render/Occluder.h"
#include "platform/render/SoftRaster.h"

namespace render {

class SoftBands {
 public:
  // Draws with up to `threads` threads in all (the calling one included); 1 draws at once.
  explicit SoftBands(int threads);
  ~SoftBands();
  SoftBands(const SoftBands&) = delete;
  SoftBands& operator=(const SoftBands&) = delete;

  // The threads a frame of this machine is drawn with: its processors this program may use,
  // at most four (a band drawing more than a quarter of the frame pays back little more).
  static int ThreadsForThisMachine();

  // Notes a polygon (see SoftFillConvex) or a clear of the whole frame. A polygon that
  // `occludes` (nothing behind it shows, and it is worth it: see Occluder.h) cuts what was
  // noted before it to the pieces that still show.
  // Returns how many noted drawings it cut.
  int Fill(const SoftPicture* picture, const RenderVertex* vertices, int count, bool occludes = false);
  void Clear(Color color);
  bool Empty() const { return drawings_.empty(); }

  // Draws everything noted into `target` and forgets it.
  void Draw(const SoftTarget& target);

 private:
  struct Drawing {
    bool clear = false;
    bool hasPicture = false;
    SoftPicture picture;
    Color color;  // of a clear
    int firstVertex = 0, count = 0;      // the polygon drawn: the whole, or a piece of it
    int wholeFirst = 0, wholeCount = 0;  // the whole polygon, which shades the piece
  };

  // Cuts the drawings noted so far by the occluder taken; returns how many it cut.
  int CutHidden();
  void DrawBand(SoftTarget band) const;
  // Draws bands of the frame `generation` until none is left to take.
  void TakeBands(std::uint64_t generation, const SoftTarget& target, int bands);
  void HelperLoop();

  std::vector<Drawing> drawings_;
  std::vector<RenderVertex> vertices_;
  Occluder occluder_;

  const int threads_;  // in all, the calling one included
  std::vector<std::thread> helpers_;
  std::mutex mutex_;
  std::condition_variable start_, done_;
  SoftTarget target_;             // the frame being drawn, while helpers draw
  std::uint64_t generation_ = 0;  // counts frames handed to the helpers
  int bands_ = 1;                 // bands of the frame being drawn
  // The frame's generation (high half) and the next band to take (low half), in one word so
  // that a helper late from an earlier frame takes nothing of a later one.
  std::atomic<std::uint64_t> nextBand_{0};
  std::atomic<int> bandsDone_{0};
  bool quit_ = false;
};

}  // namespace render
