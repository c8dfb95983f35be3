/*
 * Fills a bare colony by hand and checks the figures read_colony draws from it. Brothers take jobs
 * from the shared queue, so a job is pushed right before the brother meant to hold it asks for
 * one. Jobs pushed after the last take stay queued and feed the waiting count.
 */
#include "colony_readings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "colony/ai.h"
#include "colony/jobs.h"
#include "colony/turn_pace.h"
#include "common/colony_fixture.h"
#include "shell/engine.h"

namespace veskarod::colony_program {
namespace {

using colony_testing::add_actor;
using colony_testing::make_bare_colony;

// These jobs differ in name alone, so the name decides whether a reading treats one as ordered
// work or as a stroll.
std::unique_ptr<BaseJob> job(const std::string& name) {
  return std::make_unique<JobEffort>(Point{50, 50}, 1, nullptr, nullptr, nullptr, nullptr, name);
}

// Brothers on ordered work count as working, those strolling or without a
// job as idle; of the queued jobs, only ordered work waits. The player and
// other actors are no brothers.
TEST(ColonyReadings, CountOrderedWorkApartFromIdleStrolls) {
  auto engine = make_bare_colony();
  GameMap& map = *engine->game_map;
  const auto brother = [&](Point at) -> Brother& {
    Actor& actor = add_actor(map, at);
    actor.ai = std::make_unique<Brother>(&actor);
    return static_cast<Brother&>(*actor.ai);
  };
  Brother& builder = brother({40, 40});
  Brother& stroller = brother({41, 40});
  brother({42, 40});
  add_actor(map, {43, 40}, "A visitor");
  engine->jobs->queue.push(job("Build Wall"));
  builder.get_next_job();
  engine->jobs->queue.push(job(std::string(IDLE_JOB_NAME)));
  stroller.get_next_job();
  engine->jobs->queue.push(job("Build Floor"));
  engine->jobs->queue.push(job(std::string(IDLE_JOB_NAME)));
  engine->jobs->queue.push(job("Create Prop"));

  engine->pace->faster();
  PanelReadings readings = read_colony(*engine, 57);
  EXPECT_EQ(readings.fps, 57);
  EXPECT_EQ(readings.pace, "2x");
  EXPECT_FALSE(readings.paused);
  // The builder holds Build Wall; the stroller and the jobless brother at (42, 40) make the two
  // idle.
  EXPECT_EQ(readings.brothers_working, 1);
  EXPECT_EQ(readings.brothers_idle, 2);
  EXPECT_EQ(readings.jobs_waiting, 2);

  engine->pace->toggle_pause();
  readings = read_colony(*engine, 0);
  EXPECT_TRUE(readings.paused);
}

}  // namespace
}  // namespace veskarod::colony_program
