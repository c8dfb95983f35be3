#pragma once

#include <atomic>
#include <chrono>
#include <memory>

#include "platform/timer.h"

namespace veskarod::test {

// A steady clock that moves only when the test moves it, so what runs on a
// timer runs when the test says and never because the machine was slow.
// Read from any thread.
class FakeClock {
 public:
  using Clock = std::chrono::steady_clock;

  Clock::time_point now() const { return Clock::time_point(Clock::duration(since_start_.load())); }
  void advance(Clock::duration by) { since_start_ += by.count(); }
  // The clock as a timer pool reads it; the clock must outlive the pool.
  TimerPool::Now reader() const {
    return [this] { return now(); };
  }

 private:
  std::atomic<Clock::duration::rep> since_start_{0};
};

// A timer pool on `clock`, to stand in for an engine's poster timers.
inline std::unique_ptr<TimerPool> timers_on(const FakeClock& clock) {
  return std::make_unique<TimerPool>(TimerPool::start_std_thread, clock.reader());
}

}  // namespace veskarod::test
