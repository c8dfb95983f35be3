/*
 * Feeds a frame-rate meter made-up frame times, so nothing waits on a real clock, and checks the
 * rate it reads after even and uneven runs.
 */
#include "interface/frame_rate_meter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace veskarod {
namespace {

using namespace std::chrono_literals;
using Clock = FrameRateMeter::Clock;

// The interval of a steady rate of frames.
constexpr Clock::duration every(int per_second) { return Clock::duration(1s) / per_second; }

struct FrameRun {
  int frames;
  // For a run's first frame, the gap since the previous run's last one.
  Clock::duration apart;
};

// The rate read after frames shown in runs, one after another.
double fps_after(const std::vector<FrameRun>& runs) {
  FrameRateMeter meter;
  Clock::time_point at{};
  for (const FrameRun& run : runs) {
    for (int i = 0; i < run.frames; ++i) {
      // Time moves before each frame, so n frames span n - 1 intervals: 61 at 60 a second cover
      // one second.
      at += run.apart;
      meter.frame_shown(at);
    }
  }
  return meter.fps();
}

TEST(FrameRateMeter, MeasuresTheLastSecondOfFrames) {
  const struct {
    const char* what;
    std::vector<FrameRun> runs;
    // Zero until two frames give an interval; a last gap over a second counts alone, so 2 s gives
    // 0.5.
    double fps;
  } cases[] = {
      {"no frame", {}, 0.0},
      {"one frame", {{1, 16ms}}, 0.0},
      {"sixty a second", {{61, every(60)}}, 60.0},
      {"a frame every 33 ms", {{40, 33ms}}, 1000.0 / 33.0},
      {"a slow second after fast ones", {{300, every(144)}, {10, 100ms}}, 10.0},
      {"two frames further apart than a second", {{2, 1500ms}}, 1.0 / 1.5},
      {"a frame every 1.3 s", {{6, 1300ms}}, 1.0 / 1.3},
      {"a long wait after fast frames", {{60, every(60)}, {1, 2s}}, 0.5},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(fps_after(c.runs), c.fps, 1e-3) << c.what;
  }
}

}  // namespace
}  // namespace veskarod
