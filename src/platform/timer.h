#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace veskarod {

// Starts the thread a TimerPool runs its callbacks on; throws
// std::system_error when the system has no thread to give.
using ThreadStarter = std::function<std::thread(std::function<void()>)>;

// One-shot timers sharing one long-lived thread: each callback runs once, on
// that thread, no earlier than its delay. Scheduled and stopped from one
// thread. Destruction drops what is still pending and returns as soon as a
// callback already running has finished, so an owner that declares its pool
// after everything the callbacks reach has them all stopped before any of
// that goes.
class TimerPool {
 public:
  // The time the pool reads its deadlines from: the steady clock, unless a
  // test brings a clock of its own.
  using Now = std::function<std::chrono::steady_clock::time_point()>;

  // Starts the timer thread at once; if the system refuses, the pool tries
  // again at the next start. A clock other than the steady one is read
  // again at least as often as its next deadline is away by the real clock.
  explicit TimerPool(ThreadStarter starter = start_std_thread,
                     Now now = std::chrono::steady_clock::now);
  ~TimerPool() { stop(); }
  TimerPool(const TimerPool&) = delete;
  TimerPool& operator=(const TimerPool&) = delete;

  // Schedules the callback; false, with nothing scheduled, when there is no
  // timer thread (the system refused one, or the pool is stopped).
  [[nodiscard]] bool start(std::chrono::milliseconds delay, std::function<void()> callback);
  // Has the pool read its clock again at once: what a clock other than the
  // steady one calls for once it has moved.
  void clock_moved();
  // Blocks until every callback scheduled so far has run.
  void wait_all();
  // Drops the pending callbacks and ends the thread; later starts fail.
  void stop();
  // Callbacks scheduled and not yet run.
  std::size_t pending() const;
  // Callbacks scheduled over the pool's whole life.
  std::size_t started() const { return started_; }

  // The default starter: a plain std::thread.
  static std::thread start_std_thread(std::function<void()> body);

 private:
  struct Due {
    std::chrono::steady_clock::time_point at;
    std::size_t order;  // equal deadlines run in the order they were set
    std::function<void()> callback;
  };

  bool ensure_thread();
  void run();

  ThreadStarter starter_;
  Now now_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Due> queue_;  // a heap, earliest deadline on top
  bool running_callback_ = false;
  bool stopping_ = false;
  std::size_t started_ = 0;
  std::thread thread_;
};

}  // namespace veskarod
