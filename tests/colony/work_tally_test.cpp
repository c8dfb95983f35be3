// The counts the colony's panel shows, kept by the brothers and the queue as
// jobs are taken up, finished, handed back and cancelled and as brothers come
// and go, held to a walk over the whole crowd after every tick.
#include "colony/work_tally.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "colony/ai.h"
#include "colony/cancel_orders.h"
#include "colony/create_actions.h"
#include "colony/jobs.h"
#include "colony/orders.h"
#include "common/colony_fixture.h"
#include "interface/message_log.h"
#include "platform/random_source.h"
#include "world/room_holder.h"

namespace veskarod {
namespace {

using colony_testing::add_actor;
using colony_testing::lay_out;
using colony_testing::make_bare_engine;
using colony_testing::Marks;
using colony_testing::stdout_lines;

// The counts as the panel showed them before they were kept: every brother
// of the map's own set asked, every queued job looked at.
struct Counts {
  std::size_t working = 0;
  std::size_t idle = 0;
  std::size_t waiting = 0;
  friend bool operator==(const Counts&, const Counts&) = default;
};

std::ostream& operator<<(std::ostream& out, const Counts& c) {
  return out << "working " << c.working << ", idle " << c.idle << ", waiting " << c.waiting;
}

Counts walked(const Engine& engine) {
  Counts counts;
  for (const auto& entity : engine.game_map->entities().entities()) {
    if (const Brother* brother = brother_of(*entity)) {
      const BaseJob* job = brother->current_job.get();
      ++(job != nullptr && job->name != IDLE_JOB_NAME ? counts.working : counts.idle);
    }
  }
  counts.waiting = engine.jobs->queue.count_if(
      [](const std::unique_ptr<BaseJob>& job) { return job->name != IDLE_JOB_NAME; });
  return counts;
}

Counts kept(const Engine& engine) {
  return {engine.jobs->tally->working(), engine.jobs->tally->idle(), engine.jobs->queue.ordered()};
}

// A seeded colony in a yard: brothers strolling in a cloister, one of them
// shut in a pocket, ordered work queued now and then, some of it out of
// everyone's reach, some within reach of the shut-in brother alone, and
// errands scheduled for single brothers; between ticks brothers are taken
// off the map, put back, copied onto it, and given new behaviours.
class TalliedColony {
 public:
  TalliedColony() : engine(make_bare_engine(53)), map(*engine->game_map) {
    engine->movement_bounds = MovementBounds::MAP;
    const Marks pockets = lay_out(map, {70, 20},
                                  {
                                      "#####.#####",
                                      "#.S.#.#.U.#",
                                      "#...#.#####",
                                      "#####......",
                                  });
    shut_in_cell = pockets.at('S')[0];
    nobody_cell = pockets.at('U')[0];
    stdout_lines([&] {
      map.room_holder.add_room(RoomType::CLOISTER, map, box_between({40, 30}, {60, 45}));
    });
    Actor& shut_in = add_actor(map, shut_in_cell, "Brother Shut-in");
    shut_in.ai = std::make_unique<Brother>(&shut_in);
    brothers.push_back(&shut_in);
    for (int i = 0; i < 40; ++i) {
      Actor& brother = add_actor(map, random_cell(), "Brother " + std::to_string(i));
      brother.ai = std::make_unique<Brother>(&brother);
      brothers.push_back(&brother);
    }
  }

  void between_ticks(int tick) {
    if (tick % 2 == 0) {
      order(random_cell(), "Build Floor", 2);
    }
    if (tick % 9 == 0) {
      order(nobody_cell, "Build Floor", 1);
      order({shut_in_cell.x, shut_in_cell.y + 1}, "Sweep", 1);
    }
    if (tick % 4 == 1) {
      Actor& brother = pick();
      brother.schedule.jobs.push_back(std::make_unique<JobEffort>(
          random_cell(), 2, nullptr, nullptr, nullptr, nullptr, "Errand"));
    }
    if (tick % 7 == 3) {
      // Off the map, and now and then straight back onto it.
      Actor& brother = pick();
      map.remove_entity(brother);
      if (tick % 14 == 3) {
        brother.place(brother.x, brother.y, &map);
      } else {
        std::erase(brothers, &brother);
      }
    }
    if (tick % 5 == 2) {
      // A copy keeps the original's jobs.
      auto copy = pick().clone();
      brothers.push_back(static_cast<Actor*>(&map.add_entity(std::move(copy))));
    }
    if (tick % 11 == 6) {
      Actor& brother = pick();
      brother.ai = std::make_unique<Brother>(&brother);
    }
    if (tick % 3 == 1) {
      // Refused where a floor cannot go.
      place_order(*engine, Order::floor(random_cell()));
    }
    if (tick % 6 == 5) {
      // The player's take-backs, of queued work and of work in hand.
      const Point corner = random_cell();
      taken_back += cancel_orders_at(*engine, box_between(corner, {corner.x + 8, corner.y + 8}));
    }
  }

  std::unique_ptr<Engine> engine;
  GameMap& map;
  std::vector<Actor*> brothers;
  Point shut_in_cell;
  Point nobody_cell;
  std::size_t taken_back = 0;

 private:
  Point random_cell() const {
    return {random_source::uniform_int(35, 65), random_source::uniform_int(28, 50)};
  }

  Actor& pick() const {
    return *brothers[static_cast<std::size_t>(
        random_source::uniform_int(1, static_cast<int>(brothers.size()) - 1))];
  }

  // Ordered as the player orders work: under a marker, which a cancel takes
  // away with a line in the message log.
  void order(Point cell, const std::string& name, double work) {
    CreateJobAction(
        &engine->player(),
        std::make_unique<JobEffort>(cell, work, nullptr, nullptr, nullptr, nullptr, name), cell)
        .perform();
  }
};

TEST(WorkTally, KeptCountsEqualAWalkOverTheCrowdAfterEveryTick) {
  TalliedColony colony;
  Engine& engine = *colony.engine;
  ASSERT_EQ(kept(engine), walked(engine));
  std::size_t most_working = 0;
  for (int tick = 0; tick < 150; ++tick) {
    colony.between_ticks(tick);
    ASSERT_EQ(kept(engine), walked(engine)) << "before tick " << tick;
    stdout_lines([&] {
      // Whole ticks and shares of turns alike.
      if (tick % 3 == 0) {
        engine.update_turns(17);
      } else {
        engine.update();
      }
    });
    ASSERT_EQ(kept(engine), walked(engine)) << "after tick " << tick;
    most_working = std::max(most_working, engine.jobs->tally->working());
  }
  // The run crossed what the counts must follow.
  EXPECT_GT(most_working, 5U);
  EXPECT_GT(engine.jobs->completed(), 100U);
  int cancelled = 0;
  for (const Message& m : engine.message_log->messages) {
    cancelled += m.plain_text.starts_with("Cancelled") ? m.count : 0;
  }
  EXPECT_GT(cancelled, 10);
  EXPECT_GT(colony.taken_back, 5U);
  EXPECT_GT(walked(engine).idle, 10U);
}

// A brother copied, removed, put back and swapped for another behaviour is
// counted once while in play and not at all outside it; an engine taken
// down before its brothers leaves no count dangling.
TEST(WorkTally, ABrotherIsCountedWhileInPlayAndOnlyThen) {
  auto engine = make_bare_engine();
  GameMap& map = *engine->game_map;
  const WorkTally& tally = *engine->jobs->tally;
  Actor& actor = add_actor(map, {30, 30});
  EXPECT_EQ(tally.idle(), 0U) << "no brother yet";
  actor.ai = std::make_unique<Brother>(&actor);
  EXPECT_EQ(tally.idle(), 1U);
  engine->jobs->queue.push(
      std::make_unique<JobEffort>(Point{40, 40}, 5, nullptr, nullptr, nullptr, nullptr, "Dig"));
  EXPECT_EQ(engine->jobs->queue.ordered(), 1U);
  dynamic_cast<Brother&>(*actor.ai).get_next_job();
  EXPECT_EQ(engine->jobs->queue.ordered(), 0U);
  EXPECT_EQ(tally.working(), 1U);
  EXPECT_EQ(tally.idle(), 0U);

  std::unique_ptr<Entity> copy = actor.clone();
  EXPECT_EQ(tally.working(), 1U) << "a copy off the map is not in play";
  Entity& placed = map.add_entity(std::move(copy));
  EXPECT_EQ(tally.working(), 2U) << "its job came with it";
  map.remove_entity(placed);
  EXPECT_EQ(tally.working(), 1U);
  placed.place(31, 30, &map);
  EXPECT_EQ(tally.working(), 2U);
  map.remove_entity(placed);
  stdout_lines([&] { engine->update(); });
  EXPECT_EQ(tally.working(), 1U) << "destroyed at the end of the tick, counted once";

  actor.ai = std::make_unique<Brother>(&actor);
  EXPECT_EQ(tally.working(), 0U);
  EXPECT_EQ(tally.idle(), 1U);

  const std::shared_ptr<WorkTally> held = engine->jobs->tally;
  engine.reset();
  EXPECT_EQ(held->idle(), 0U) << "the brothers left as the engine went";
}

}  // namespace
}  // namespace veskarod
