#include "platform/timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "common/fake_clock.h"

namespace veskarod {
namespace {

using namespace std::chrono_literals;

// The callbacks' record: the order they ran in, their threads and the time
// on the pool's clock when each ran; the test waits for a number of them.
class Record {
 public:
  explicit Record(const test::FakeClock& clock) : clock_(clock) {}
  std::function<void()> callback(int n) {
    return [this, n] {
      const std::lock_guard lock(mutex_);
      order.push_back(n);
      threads.push_back(std::this_thread::get_id());
      at.push_back(clock_.now().time_since_epoch());
      ran_.notify_all();
    };
  }
  void wait_for_runs(std::size_t count) {
    std::unique_lock lock(mutex_);
    ran_.wait(lock, [&] { return order.size() >= count; });
  }

  std::vector<int> order;
  std::vector<std::thread::id> threads;
  std::vector<std::chrono::steady_clock::duration> at;

 private:
  const test::FakeClock& clock_;
  std::mutex mutex_;
  std::condition_variable ran_;
};

TEST(TimerPool, RunsEachCallbackOnceOnOneOtherThreadInDeadlineOrder) {
  test::FakeClock clock;
  Record record(clock);
  TimerPool pool(TimerPool::start_std_thread, clock.reader());
  ASSERT_TRUE(pool.start(60ms, record.callback(3)));
  ASSERT_TRUE(pool.start(20ms, record.callback(1)));
  ASSERT_TRUE(pool.start(20ms, record.callback(2)));  // same deadline: after the one set first
  EXPECT_EQ(pool.pending(), 3u) << "ran before the clock moved";
  clock.advance(20ms);
  pool.clock_moved();
  record.wait_for_runs(2);
  EXPECT_EQ(pool.pending(), 1u) << "the 60 ms one ran 20 ms in";
  clock.advance(40ms);
  pool.clock_moved();
  pool.wait_all();
  EXPECT_EQ(record.order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(record.at, (std::vector<std::chrono::steady_clock::duration>{20ms, 20ms, 60ms}));
  EXPECT_EQ(pool.pending(), 0u);
  EXPECT_EQ(pool.started(), 3u);
  ASSERT_EQ(record.threads.size(), 3u);
  EXPECT_NE(record.threads[0], std::this_thread::get_id());
  EXPECT_EQ(record.threads[0], record.threads[1]);
  EXPECT_EQ(record.threads[1], record.threads[2]);
}

TEST(TimerPool, DestructionDropsPendingCallbacksWithoutWaitingForThem) {
  // The clock never moves: a pool that waited for its pending callback
  // would never be done with its destruction.
  test::FakeClock clock;
  std::atomic<int> calls{0};
  {
    TimerPool pool(TimerPool::start_std_thread, clock.reader());
    ASSERT_TRUE(pool.start(0ms, [&] { ++calls; }));
    pool.wait_all();
    ASSERT_TRUE(pool.start(1ms, [&] { ++calls; }));
  }
  EXPECT_EQ(calls.load(), 1);
}

TEST(TimerPool, DestructionWaitsForTheCallbackThatIsRunning) {
  // The callback runs until the destruction has begun, which drops the
  // pending callback behind it, and then a little longer: a pool gone
  // before it ends would have it read freed memory, and the flag unset.
  test::FakeClock clock;
  std::atomic<bool> entered{false};
  std::atomic<bool> finished{false};
  {
    TimerPool pool(TimerPool::start_std_thread, clock.reader());
    ASSERT_TRUE(pool.start(1h, [] {}));
    ASSERT_TRUE(pool.start(0ms, [&] {
      entered = true;
      while (pool.pending() != 0) {
        std::this_thread::yield();
      }
      for (int i = 0; i < 1000; ++i) {
        std::this_thread::yield();
      }
      finished = true;
    }));
    while (!entered.load()) {
      std::this_thread::yield();
    }
  }
  EXPECT_TRUE(finished.load());
}

TEST(TimerPool, WithoutAThreadNothingIsScheduledUntilOneCanBeHad) {
  int refusals = 1;
  TimerPool pool([&](std::function<void()> body) {
    if (refusals-- > 0) {
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    return TimerPool::start_std_thread(std::move(body));
  });
  std::atomic<int> calls{0};
  // The constructor's try was refused; the first start tries again and gets one.
  ASSERT_TRUE(pool.start(0ms, [&] { ++calls; }));
  pool.wait_all();
  EXPECT_EQ(calls.load(), 1);

  TimerPool refused([](std::function<void()>) -> std::thread {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  });
  EXPECT_FALSE(refused.start(0ms, [&] { ++calls; }));
  EXPECT_EQ(refused.pending(), 0u);
  EXPECT_EQ(refused.started(), 0u);
}

TEST(TimerPool, AStoppedPoolSchedulesNothing) {
  TimerPool pool;
  pool.stop();
  bool ran = false;
  EXPECT_FALSE(pool.start(0ms, [&] { ran = true; }));
  pool.wait_all();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace veskarod
