/*
 * Sleeps out the rest of a minimum frame time when a present returned too soon to have waited for
 * the display.
 */
#include "shell/frame_pacer.h"

#include <thread>

namespace veskarod {

void FramePacer::after_present() {
  const Clock::time_point now = Clock::now();
  if (now - present_start_ < VSYNC_WAIT && last_frame_ != Clock::time_point{}) {
    const Clock::time_point due = last_frame_ + MIN_FRAME;
    if (now < due) {
      std::this_thread::sleep_until(due);
    }
  }
  last_frame_ = Clock::now();
}

}  // namespace veskarod
