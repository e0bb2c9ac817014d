#pragma once
// Paces a window loop that the display's refresh does not pace: each frame is due one refresh
// period after the one before, and the loop waits out what is left of it, so the game does not
// spin a core drawing frames nobody sees. A frame that ended late is followed at once by the
// next: waiting after it would only add to the lateness. The next stays due where it was when
// that is still ahead (a frame a little late is made up by a quicker one after it); a loop
// that fell a whole period behind counts afresh instead of rushing to catch up.
//
// A renderer that says its present waits for the refresh is believed until it shows otherwise:
// drivers that say so and do not wait exist (SDL's software renderer reports vsync; a software
// GL under a virtual display returns at once), so 60 frames in a row that each came in less
// than half a period turn the pacing on for the rest of the run. Only the first few seconds are
// judged: later, a hidden window's present may stop waiting for a while, and pacing a vsync
// that does wait could halve the frame rate.
// Times are in ticks of any clock (SDL's performance counter in the window).
#include <cstdint>

class FramePacer {
 public:
  static constexpr int kFramesToDisbelieveVsync = 60;
  static constexpr int kFramesJudged = 300;

  // The refresh rate the display reports, or 60 when it reports none.
  static int RateOrDefault(int reportedHz) { return reportedHz > 0 ? reportedHz : 60; }

  // Ticks to wait after the frame that ended at `now`, for a display of `hz` on a clock of
  // `ticksPerSecond`; `rendererWaits` is what the renderer says of its present.
  std::uint64_t WaitAfterFrame(std::uint64_t now, std::uint64_t ticksPerSecond, int hz, bool rendererWaits) {
    const std::uint64_t period = ticksPerSecond / static_cast<std::uint64_t>(RateOrDefault(hz));
    if (rendererWaits && !VsyncDisbelieved()) {
      NoteFrameEnd(now, period);
      if (!VsyncDisbelieved()) return 0;
    }
    if (due_ == 0) {  // the first frame starts the count
      due_ = now + period;
      return period;
    }
    const std::uint64_t periodEnd = due_ + period;  // when the frame that just ended was due
    if (now < periodEnd) {
      due_ = periodEnd;
      return periodEnd - now;
    }
    due_ = now - periodEnd < period ? periodEnd : now;
    return 0;
  }

  bool VsyncDisbelieved() const { return quickFrames_ >= kFramesToDisbelieveVsync; }

 private:
  void NoteFrameEnd(std::uint64_t now, std::uint64_t period) {
    if (framesJudged_ >= kFramesJudged) return;
    ++framesJudged_;
    const bool quick = lastEnd_ != 0 && now - lastEnd_ < period / 2;
    quickFrames_ = quick ? quickFrames_ + 1 : 0;
    lastEnd_ = now;
  }

  std::uint64_t due_ = 0;      // when the frame now running was due to start
  std::uint64_t lastEnd_ = 0;  // when the last frame ended, while vsync is believed
  int quickFrames_ = 0;        // frames in a row that came faster than the refresh allows
  int framesJudged_ = 0;       // frames looked at so far
};
