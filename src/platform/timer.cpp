#include "platform/timer.h"

#include <algorithm>
#include <utility>

namespace veskarod {

OneShotTimer::OneShotTimer(std::chrono::milliseconds delay, std::function<void()> callback)
    : thread_([this, delay, callback = std::move(callback)] {
        std::this_thread::sleep_for(delay);
        // An exception escaping here ends the process, as it would anywhere
        // else in the game: nothing is caught.
        callback();
        fired_.store(true, std::memory_order_release);
      }) {}

OneShotTimer::~OneShotTimer() { join(); }

void OneShotTimer::join() {
  if (thread_.joinable()) {
    thread_.join();
  }
}

void TimerPool::start(std::chrono::milliseconds delay, std::function<void()> callback) {
  std::erase_if(timers_, [](const std::unique_ptr<OneShotTimer>& timer) {
    if (!timer->fired()) {
      return false;
    }
    timer->join();
    return true;
  });
  timers_.push_back(std::make_unique<OneShotTimer>(delay, std::move(callback)));
  ++started_;
}

void TimerPool::join_all() {
  for (const auto& timer : timers_) {
    timer->join();
  }
  timers_.clear();
}

std::size_t TimerPool::pending() const {
  return static_cast<std::size_t>(
      std::count_if(timers_.begin(), timers_.end(),
                    [](const std::unique_ptr<OneShotTimer>& timer) { return !timer->fired(); }));
}

}  // namespace veskarod
