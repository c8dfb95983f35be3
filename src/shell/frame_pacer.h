#pragma once

#include <chrono>

namespace veskarod {

// The frame loop is paced by vsync. Where the display does not honour it (a
// software or dummy video driver, where presenting returns at once), this
// holds the loop to at most one frame per 1/60 s instead of spinning a core.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Call around each present.
  void before_present() { present_start_ = Clock::now(); }
  void after_present();

 private:
  static constexpr std::chrono::microseconds MIN_FRAME{16'667};
  // A present that waited for the display takes at least this long.
  static constexpr std::chrono::microseconds VSYNC_WAIT{1'000};

  Clock::time_point present_start_{};
  Clock::time_point last_frame_{};
};

}  // namespace veskarod
