/*
 * Runs colony jobs by hand and checks when they start, finish and call their hooks, then checks
 * the calendar and the queue shared between threads. Most job tests hand a job probes that write
 * words into one log, step it with update(worker), and compare the log with the job's flags. The
 * order of words in the log is therefore the order in which the hooks ran. Where a job depends on
 * time, the engine is updated between the job's updates, since that is what moves the calendar on.
 */
#include "colony/jobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "colony/calendar.h"
#include "common/colony_fixture.h"
#include "platform/safe_queue.h"

namespace veskarod {
namespace {

using colony_testing::add_actor;
using colony_testing::make_bare_engine;

// An action that tells the test it ran.
class Probe : public Action {
 public:
  // The base gets a null pointer because perform() uses nothing but the callback.
  explicit Probe(std::function<void()> on_perform)
      : Action(nullptr), on_perform_(std::move(on_perform)) {}
  void perform() override { on_perform_(); }

 private:
  std::function<void()> on_perform_;
};

// The word is copied into the probe but the log is held by reference, so the log has to outlive
// every job that carries the probe. The fixture's log does, as the jobs are locals of the tests.
std::unique_ptr<Probe> probe(std::vector<std::string>& log, std::string what) {
  return std::make_unique<Probe>([&log, what] { log.push_back(what); });
}

class JobsTest : public ::testing::Test {
 protected:
  // Declared before the worker, whose initializer already needs the engine's map.
  std::unique_ptr<Engine> engine = make_bare_engine();
  Actor& worker = add_actor(*engine->game_map, {20, 20});
  std::vector<std::string> log;
};

TEST_F(JobsTest, EffortOfOneStartsAndCompletesInTheFirstUpdate) {
  // The hooks come in the order completion, cancel, start, which is not the order they run in.
  JobEffort job(Point{3, 4}, 1, probe(log, "complete"), probe(log, "cancel"), probe(log, "start"));
  EXPECT_FALSE(job.in_progress);
  EXPECT_EQ(job.worker, nullptr);

  job.update(worker);

  EXPECT_TRUE(job.in_progress);
  EXPECT_TRUE(job.completed);
  // One update does everything here: it runs the start hook, takes the work from 1 to 0, and
  // completes. The cancel probe stays out of the log because completing is not cancelling.
  EXPECT_EQ(job.work, 0);
  EXPECT_EQ(job.worker, &worker);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(JobsTest, EffortOfThreeCompletesAtTheThirdUpdateAndAgainAfter) {
  JobEffort job(Point{3, 4}, 3, probe(log, "complete"), nullptr, probe(log, "start"));
  job.update(worker);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  job.update(worker);
  EXPECT_FALSE(job.completed);
  // The work left goes 3, 2, 1 over the first two updates, and the third brings it to 0. The start
  // hook runs at the first of them only.
  EXPECT_EQ(job.work, 1);
  job.update(worker);
  EXPECT_TRUE(job.completed);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "complete"}));
  // The rule still holds, so a further update completes it again.
  job.update(worker);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "complete"}));
}

TEST_F(JobsTest, ListHooksRunInOrderAfterTheFlagIsSet) {
  bool completed_when_first_ran = false;
  auto job = std::make_unique<JobEffort>(Point{0, 0}, 1);
  // A plain pointer lets the hook look at the job that owns it. It stays good while the hook runs,
  // since the job is alive for the whole update.
  BaseJob* seen = job.get();
  job->completionAction = Hook::list(std::make_unique<Probe>([&] {
                                       completed_when_first_ran = seen->completed;
                                       log.push_back("first");
                                     }),
                                     probe(log, "second"));
  job->startAction = Hook::list(probe(log, "start one"), probe(log, "start two"));
  EXPECT_TRUE(job->completionAction.is_list());

  job->update(worker);

  // A completion hook may rely on the flag: it is set before the first hook of the list runs, not
  // after the last.
  EXPECT_TRUE(completed_when_first_ran);
  EXPECT_EQ(log, (std::vector<std::string>{"start one", "start two", "first", "second"}));
}

TEST_F(JobsTest, AbsentHooksDoNothingAndCancelChangesNoState) {
  BaseJob quiet(Point{1, 1});
  EXPECT_TRUE(quiet.completionAction.is_absent());
  quiet.start();
  quiet.complete();
  quiet.cancel();
  // Start and complete set their flags even with no hook to run, and the cancel that came after
  // them cleared neither.
  EXPECT_TRUE(quiet.in_progress);
  EXPECT_TRUE(quiet.completed);

  BaseJob cancellable(Point{1, 1}, nullptr, probe(log, "cancel"));
  cancellable.cancel();
  EXPECT_EQ(log, (std::vector<std::string>{"cancel"}));
  EXPECT_FALSE(cancellable.completed);
  EXPECT_FALSE(cancellable.in_progress);
}

// The base class brings no finishing rule, so updates alone do not complete it. The derived jobs
// below finish by effort, by time or by a condition on the worker.
TEST_F(JobsTest, TheBaseJobNeverFinishes) {
  BaseJob job(Point{1, 1}, probe(log, "complete"));
  for (int i = 0; i < 5; ++i) {
    job.update(worker);
  }
  EXPECT_FALSE(job.completed);
  EXPECT_TRUE(log.empty());
}

TEST_F(JobsTest, InstantActionRunsOnceDuringConstruction) {
  JobEffort job(Point{1, 1}, 2, nullptr, nullptr, nullptr, probe(log, "instant"), "Dig");
  // The log is filled before any update, so whatever the instant action uses must be ready when
  // the job is constructed.
  EXPECT_EQ(log, (std::vector<std::string>{"instant"}));
  EXPECT_EQ(job.name, "Dig");
  const std::unique_ptr<BaseJob> copy = job.clone();
  // The copy drops the instant action, which has already had its one run.
  EXPECT_EQ(copy->instantAction, nullptr);
  job.update(worker);
  EXPECT_EQ(log, (std::vector<std::string>{"instant"}));
}

TEST_F(JobsTest, LocationsFromOnePointOrAList) {
  const BaseJob single(Point{5, 6});
  const BaseJob listed(std::vector<Point>{{5, 6}});
  EXPECT_EQ(single.locations, (std::vector<Point>{{5, 6}}));
  EXPECT_EQ(listed.locations, single.locations);
  EXPECT_EQ(single.name, "<unnamed>");
  // An empty list is refused, so a job that was constructed has a first location to go to.
  EXPECT_THROW(BaseJob(std::vector<Point>{}), std::invalid_argument);
}

TEST_F(JobsTest, SortsLocationsNearestFirstKeepingTies) {
  BaseJob job(std::vector<Point>{{10, 0}, {3, 4}, {0, 3}});
  job.sort_locations_for_distance({0, 0});
  EXPECT_EQ(job.locations, (std::vector<Point>{{0, 3}, {3, 4}, {10, 0}}));

  BaseJob ties(std::vector<Point>{{9, 9}, {2, -2}, {-2, 1}, {1, 2}, {0, 0}});
  ties.sort_locations_for_distance({0, 0});
  // The three middle points count as equally far and keep the order they were given in. They tie
  // when distance is the larger of the two offsets, 2 for each; an exact straight-line distance
  // would put {2, -2}, at about 2.83, behind the other two at about 2.24.
  EXPECT_EQ(ties.locations, (std::vector<Point>{{0, 0}, {2, -2}, {-2, 1}, {1, 2}, {9, 9}}));
}

TEST_F(JobsTest, CloneIsIndependent) {
  JobEffort job(Point{1, 1}, 3, probe(log, "complete"), nullptr, nullptr, nullptr, "Plough");
  // One update before the copy is made leaves 2 of the 3 units of work, so the test can tell
  // carried progress from a fresh start.
  job.update(worker);
  std::unique_ptr<BaseJob> copy = job.clone();
  // The cast to a reference throws if clone() gave back a plain BaseJob, so a copy that lost its
  // derived type fails here.
  auto& effort = dynamic_cast<JobEffort&>(*copy);
  EXPECT_EQ(effort.worker, nullptr) << "nobody has worked the copy yet";
  EXPECT_EQ(effort.work, 2);
  EXPECT_TRUE(effort.in_progress);
  EXPECT_EQ(effort.name, "Plough");
  effort.update(worker);
  effort.update(worker);
  EXPECT_TRUE(effort.completed);
  EXPECT_FALSE(job.completed);
  EXPECT_EQ(job.work, 2);
  // Both jobs hold a probe on the same log. The single word comes from the copy, which used up its
  // own 2 units while the original kept its 2.
  EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
}

TEST_F(JobsTest, UntilFinishesOnceTheEngineCalendarIsPastTheFinishTime) {
  // Two ticks ahead, so that two engine updates land exactly on the finish time and a third goes
  // past it.
  const DateTime finish = engine->calendar->get_current_date_time() + 2 * Calendar::TICK_LENGTH;
  JobUntil job(std::vector<Point>{{1, 1}}, finish, probe(log, "complete"));
  job.update(worker);
  EXPECT_TRUE(job.in_progress);
  engine->update();
  engine->update();
  ASSERT_EQ(engine->calendar->get_current_date_time(), finish);
  job.update(worker);
  EXPECT_FALSE(job.completed) << "finishing needs a time strictly later";
  engine->update();
  job.update(worker);
  EXPECT_TRUE(job.completed);
  EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
}

TEST_F(JobsTest, ActorConditionAsksTheWorker) {
  JobActorCondition job(
      std::vector<Point>{{1, 1}}, [](const Actor& a) { return a.x > 20; }, probe(log, "complete"),
      nullptr, probe(log, "start"), "Wander east");
  job.update(worker);
  EXPECT_FALSE(job.completed);
  // The worker stands at x = 20, where the condition x > 20 fails; one step east makes it 21 and
  // the next update completes the job.
  worker.move(1, 0);
  job.update(worker);
  EXPECT_TRUE(job.completed);
  EXPECT_EQ(job.name, "Wander east");
  EXPECT_EQ(log, (std::vector<std::string>{"start", "complete"}));
}

TEST(CalendarTest, StartsAtAFixedDateAndMovesOnWithEachEngineTick) {
  const Calendar fresh;
  EXPECT_EQ(fresh.get_current_date_time(), Calendar::start_date_time());
  const std::unique_ptr<Engine> engine = make_bare_engine();
  const DateTime start = engine->calendar->get_current_date_time();
  EXPECT_EQ(start, Calendar::start_date_time());
  for (int i = 0; i < 3; ++i) {
    engine->update();
  }
  // Measured as a difference in whole ticks, so the check holds whatever length a tick has.
  EXPECT_EQ(engine->calendar->get_current_date_time() - start, 3 * Calendar::TICK_LENGTH);
}

TEST(SafeQueueTest, FirstInFirstOut) {
  // A unique_ptr cannot be copied, so this also shows that items are moved into the queue and out
  // of it.
  SafeQueue<std::unique_ptr<int>> queue;
  EXPECT_TRUE(queue.empty());
  // Taking from an empty queue gives an empty optional at once instead of waiting for an item.
  EXPECT_FALSE(queue.try_pop().has_value());
  for (int i = 0; i < 3; ++i) {
    queue.push(std::make_unique<int>(i));
  }
  EXPECT_EQ(queue.size(), 3U);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(**queue.try_pop(), i);
  }
  EXPECT_TRUE(queue.empty());
}

TEST(SafeQueueTest, EveryItemIsTakenOnceUnderContention) {
  SafeQueue<int> queue;
  constexpr int per_producer = 2000;
  // Both vectors exist before any thread starts, so the references the consumers hold stay valid.
  // Each consumer writes to its own vector alone and needs no lock for it.
  std::vector<std::vector<int>> taken(2);
  std::vector<std::thread> threads;
  for (int producer = 0; producer < 2; ++producer) {
    // The producer's number is captured by value because the loop variable changes while the
    // thread runs. Producer 0 puts in 0 to 1999 and producer 1 puts in 2000 to 3999, so no value
    // occurs twice.
    threads.emplace_back([&queue, producer] {
      for (int i = 0; i < per_producer; ++i) {
        queue.push(producer * per_producer + i);
      }
    });
  }
  for (std::size_t consumer = 0; consumer < 2; ++consumer) {
    // Two consumers take exactly as many items as were put in, between them.
    threads.emplace_back([&queue, &mine = taken[consumer]] {
      // An empty queue only means another try, as the producers may still be at work. If an item
      // were lost, one consumer would never reach its 2000 and the join below would not return.
      while (mine.size() < static_cast<std::size_t>(per_producer)) {
        if (const std::optional<int> item = queue.try_pop()) {
          mine.push_back(*item);
        }
      }
    });
  }
  // The vectors are read only after every thread has been joined, when nobody writes to them any
  // more.
  for (auto& thread : threads) {
    thread.join();
  }
  std::vector<int> all = taken[0];
  all.insert(all.end(), taken[1].begin(), taken[1].end());
  EXPECT_TRUE(queue.empty());
  std::sort(all.begin(), all.end());
  ASSERT_EQ(all.size(), 2U * per_producer);
  for (int i = 0; i < 2 * per_producer; ++i) {
    // With 4000 distinct values sorted, the value at each index must be the index itself; a lost
    // or doubled item would shift the rest.
    EXPECT_EQ(all[static_cast<std::size_t>(i)], i);
  }
  // Each producer's items come out in the order it put them in.
  for (const auto& mine : taken) {
    for (int producer = 0; producer < 2; ++producer) {
      // Whole division finds the producer again: 1999 / 2000 is 0 and 2000 / 2000 is 1. Order is
      // checked within one consumer's vector, since nothing fixes how the two consumers' takings
      // interleave.
      std::vector<int> from_producer;
      std::copy_if(mine.begin(), mine.end(), std::back_inserter(from_producer),
                   [&](int v) { return v / per_producer == producer; });
      EXPECT_TRUE(std::is_sorted(from_producer.begin(), from_producer.end()));
    }
  }
}

}  // namespace
}  // namespace veskarod
