#pragma once

#include <chrono>
#include <deque>

namespace veskarod {

// Frames per second as measured from the times frames were shown, over the
// last second, so the read-out follows the display's real rate rather than
// the one it is meant to have, however slow.
class FrameRateMeter {
 public:
  using Clock = std::chrono::steady_clock;

  // One frame shown at `at`; the times must not go backwards.
  void frame_shown(Clock::time_point at);

  // The frames of the last second over the time they span; where fewer than
  // two frames lie in the last second, the rate of the last two frames, so a
  // rate below one frame a second reads as it is. 0 until two frames.
  double fps() const;

 private:
  std::deque<Clock::time_point> recent_;
};

}  // namespace veskarod
