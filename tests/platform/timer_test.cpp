#include "platform/timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace veskarod {
namespace {

using namespace std::chrono_literals;

TEST(OneShotTimer, RunsOnceOnItsOwnThreadNoEarlierThanTheDelay) {
  std::atomic<int> calls{0};
  std::thread::id ran_on;
  const auto started = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point ran_at;
  {
    OneShotTimer timer(30ms, [&] {
      ran_on = std::this_thread::get_id();
      ran_at = std::chrono::steady_clock::now();
      ++calls;
    });
    timer.join();
    EXPECT_TRUE(timer.fired());
  }
  EXPECT_EQ(calls.load(), 1);
  EXPECT_NE(ran_on, std::this_thread::get_id());
  EXPECT_GE(ran_at - started, 30ms);
}

TEST(OneShotTimer, DestructionWaitsForTheCallback) {
  std::atomic<bool> ran{false};
  {
    OneShotTimer timer(20ms, [&] { ran = true; });
  }
  EXPECT_TRUE(ran.load());
}

TEST(TimerPool, CountsPendingAndWaitsForAllOnJoin) {
  std::atomic<int> calls{0};
  TimerPool pool;
  EXPECT_EQ(pool.pending(), 0u);
  pool.start(300ms, [&] { ++calls; });
  pool.start(10ms, [&] { ++calls; });
  EXPECT_GE(pool.pending(), 1u);  // the long one cannot have fired yet
  pool.join_all();
  EXPECT_EQ(calls.load(), 2);
  EXPECT_EQ(pool.pending(), 0u);
}

TEST(TimerPool, DestructionWaitsForPendingTimers) {
  std::atomic<int> calls{0};
  {
    TimerPool pool;
    for (int i = 0; i < 3; ++i) {
      pool.start(std::chrono::milliseconds(10 * i), [&] { ++calls; });
    }
  }
  EXPECT_EQ(calls.load(), 3);
}

}  // namespace
}  // namespace veskarod
