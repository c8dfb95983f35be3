#include "interface/frame_rate_meter.h"

namespace veskarod {

namespace {
constexpr std::chrono::seconds WINDOW{1};
}  // namespace

void FrameRateMeter::frame_shown(Clock::time_point at) {
  recent_.push_back(at);
  // The frames of the last second, and at least the two last frames.
  while (recent_.size() > 2 && recent_.front() < at - WINDOW) {
    recent_.pop_front();
  }
}

double FrameRateMeter::fps() const {
  if (recent_.size() < 2) {
    return 0.0;
  }
  const std::chrono::duration<double> span = recent_.back() - recent_.front();
  if (span.count() <= 0.0) {
    return 0.0;
  }
  // n frames close n - 1 intervals.
  return static_cast<double>(recent_.size() - 1) / span.count();
}

}  // namespace veskarod
