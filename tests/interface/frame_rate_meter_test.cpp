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
  Clock::duration apart;
};

// The rate read after frames shown in runs, one after another.
int fps_after(const std::vector<FrameRun>& runs) {
  FrameRateMeter meter;
  Clock::time_point at{};
  for (const FrameRun& run : runs) {
    for (int i = 0; i < run.frames; ++i) {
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
    int fps;
  } cases[] = {
      {"no frame", {}, 0},
      {"one frame", {{1, 16ms}}, 0},
      {"sixty a second", {{61, every(60)}}, 60},
      {"a frame every 33 ms", {{40, 33ms}}, 30},
      {"a slow second after fast ones", {{300, every(144)}, {10, 100ms}}, 10},
      {"two frames further apart than a second", {{2, 1500ms}}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fps_after(c.runs), c.fps) << c.what;
  }
}

}  // namespace
}  // namespace veskarod
