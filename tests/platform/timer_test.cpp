#include "platform/timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>
#include <vector>

namespace veskarod {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(TimerPool, RunsEachCallbackOnceOnOneOtherThreadInDeadlineOrder) {
  std::vector<int> order;  // written by the timer thread only, read after wait_all
  std::vector<std::thread::id> threads;
  std::vector<Clock::duration> after;
  TimerPool pool;
  const auto started = Clock::now();
  const auto record = [&](int n) {
    return [&, n] {
      order.push_back(n);
      threads.push_back(std::this_thread::get_id());
      after.push_back(Clock::now() - started);
    };
  };
  ASSERT_TRUE(pool.start(60ms, record(3)));
  ASSERT_TRUE(pool.start(20ms, record(1)));
  ASSERT_TRUE(pool.start(20ms, record(2)));  // same deadline: after the one set first
  EXPECT_GE(pool.pending(), 1u);             // the 60 ms one cannot have run yet
  pool.wait_all();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(pool.pending(), 0u);
  EXPECT_EQ(pool.started(), 3u);
  ASSERT_EQ(threads.size(), 3u);
  EXPECT_NE(threads[0], std::this_thread::get_id());
  EXPECT_EQ(threads[0], threads[1]);
  EXPECT_EQ(threads[1], threads[2]);
  EXPECT_GE(after[0], 20ms);
  EXPECT_GE(after[2], 60ms);
}

TEST(TimerPool, DestructionDropsPendingCallbacksWithoutWaitingForThem) {
  std::atomic<int> calls{0};
  const auto started = Clock::now();
  {
    TimerPool pool;
    ASSERT_TRUE(pool.start(0ms, [&] { ++calls; }));
    pool.wait_all();
    ASSERT_TRUE(pool.start(10s, [&] { ++calls; }));
  }
  EXPECT_EQ(calls.load(), 1);
  // Far below the dropped timer's delay: the pool did not sleep it out.
  EXPECT_LT(Clock::now() - started, 5s);
}

TEST(TimerPool, DestructionWaitsForTheCallbackThatIsRunning) {
  std::atomic<bool> entered{false};
  std::atomic<bool> finished{false};
  {
    TimerPool pool;
    ASSERT_TRUE(pool.start(0ms, [&] {
      entered = true;
      std::this_thread::sleep_for(50ms);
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
