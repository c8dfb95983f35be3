#include "platform/timer.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace veskarod {

namespace {
// Orders the heap so that its top is the earliest deadline, first set first.
template <typename D>
bool later(const D& a, const D& b) {
  return a.at != b.at ? a.at > b.at : a.order > b.order;
}
}  // namespace

TimerPool::TimerPool(ThreadStarter starter, Now now)
    : starter_(std::move(starter)), now_(std::move(now)) {
  ensure_thread();
}

std::thread TimerPool::start_std_thread(std::function<void()> body) {
  return std::thread(std::move(body));
}

bool TimerPool::ensure_thread() {
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) {
      return false;
    }
  }
  if (thread_.joinable()) {
    return true;
  }
  try {
    thread_ = starter_([this] { run(); });
  } catch (const std::system_error&) {
    // Out of threads or processes: the caller decides what to do without a timer.
    return false;
  }
  return thread_.joinable();
}

bool TimerPool::start(std::chrono::milliseconds delay, std::function<void()> callback) {
  if (!ensure_thread()) {
    return false;
  }
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(Due{now_() + delay, started_, std::move(callback)});
    std::push_heap(queue_.begin(), queue_.end(), later<Due>);
    ++started_;
  }
  changed_.notify_all();
  return true;
}

void TimerPool::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (queue_.empty()) {
      changed_.wait(lock);
      continue;
    }
    const auto due_in = queue_.front().at - now_();
    if (due_in > std::chrono::steady_clock::duration::zero()) {
      // For as long as the deadline is away, as the pool's clock may not be
      // the one the wait is measured on.
      changed_.wait_for(lock, due_in);
      continue;
    }
    std::pop_heap(queue_.begin(), queue_.end(), later<Due>);
    const Due due = std::move(queue_.back());
    queue_.pop_back();
    running_callback_ = true;
    lock.unlock();
    // An exception escaping here ends the process, as it would anywhere
    // else in the game: nothing is caught.
    due.callback();
    lock.lock();
    running_callback_ = false;
    changed_.notify_all();
  }
}

void TimerPool::clock_moved() {
  {
    // Taken and let go, so a thread about to wait has read the clock anew
    // or waits already, and is woken.
    const std::lock_guard lock(mutex_);
  }
  changed_.notify_all();
}

void TimerPool::wait_all() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return queue_.empty() && !running_callback_; });
}

void TimerPool::stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  changed_.notify_all();
  if (thread_.joinable()) {
    thread_.join();
  }
}

std::size_t TimerPool::pending() const {
  const std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace veskarod
