#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace veskarod {

// Runs a callback once, after a delay, on a thread of its own. The timer
// cannot be cancelled: destroying it waits until the callback has run.
class OneShotTimer {
 public:
  OneShotTimer(std::chrono::milliseconds delay, std::function<void()> callback);
  ~OneShotTimer();
  OneShotTimer(const OneShotTimer&) = delete;
  OneShotTimer& operator=(const OneShotTimer&) = delete;

  // True once the callback has returned.
  bool fired() const { return fired_.load(std::memory_order_acquire); }
  // Blocks until the callback has run.
  void join();

 private:
  std::atomic<bool> fired_{false};
  std::thread thread_;
};

// The one-shot timers of an owner that must outlive their callbacks. Used from
// one thread only; the callbacks run on the timers' own threads.
class TimerPool {
 public:
  TimerPool() = default;
  ~TimerPool() { join_all(); }
  TimerPool(const TimerPool&) = delete;
  TimerPool& operator=(const TimerPool&) = delete;

  // Starts a timer; timers that have fired are let go first, so the pool
  // only grows with the timers actually pending.
  void start(std::chrono::milliseconds delay, std::function<void()> callback);
  // Waits for every pending timer to fire.
  void join_all();
  // Timers started and not yet fired.
  std::size_t pending() const;
  // Timers started over the pool's whole life.
  std::size_t started() const { return started_; }

 private:
  std::vector<std::unique_ptr<OneShotTimer>> timers_;
  std::size_t started_ = 0;
};

}  // namespace veskarod
