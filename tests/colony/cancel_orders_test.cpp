// Orders taken back, before and while a brother works them, and built work
// taken down again: the cell gets back the ground it had.
#include "colony/cancel_orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colony/ai.h"
#include "colony/build_orders.h"
#include "colony/jobs.h"
#include "colony/orders.h"
#include "colony/room_removal.h"
#include "common/colony_fixture.h"
#include "interface/message_log.h"
#include "world/entity_factories.h"
#include "world/room_holder.h"

namespace veskarod {
namespace {

using colony_testing::add_actor;
using colony_testing::make_bare_engine;
using colony_testing::stdout_lines;
using Lines = std::vector<std::string>;

class CancelOrdersTest : public ::testing::Test {
 protected:
  // The table tests start each case on an engine of its own.
  std::unique_ptr<Engine> engine = make_bare_engine(11, MovementBounds::MAP);
  GameMap& map = *engine->game_map;

  std::size_t count_at(Point cell, EntityID kind) const {
    const auto here = std::as_const(*engine->game_map).get_entities_at_location(cell.x, cell.y);
    return static_cast<std::size_t>(
        std::count_if(here.begin(), here.end(), [&](const Entity* e) { return e->is_type(kind); }));
  }

  std::size_t queued_orders() const {
    return std::as_const(*engine->jobs).queue.count_if([](const std::unique_ptr<BaseJob>& job) {
      return job->order.has_value();
    });
  }

  Lines log() const {
    Lines lines;
    for (const Message& m : engine->message_log->messages) {
      lines.push_back(m.full_text());
    }
    return lines;
  }
};

struct CancelCase {
  const char* name;
  Order order;
  // Built on the cell before the order, for a removal.
  std::optional<Order> built_first;
  const char* job_name;
  bool worked;
};

const Point CELL{40, 30};

std::vector<CancelCase> cancel_cases() {
  std::vector<CancelCase> cases;
  const std::vector<CancelCase> kinds{
      {"wall", Order::wall(CELL), std::nullopt, "Build Wall", false},
      {"floor", Order::floor(CELL), std::nullopt, "Build Floor", false},
      {"prop", Order::prop_at(CELL, 1), std::nullopt, "Create Prop", false},
      {"removal", Order::removal(CELL), Order::wall(CELL), "Remove Wall", false},
  };
  for (const bool worked : {false, true}) {
    for (CancelCase c : kinds) {
      c.worked = worked;
      cases.push_back(c);
    }
  }
  return cases;
}

// Each kind of order, taken back while it waits in the queue and while a
// brother works it: the marker and the job are gone, the counts are exact,
// the message log tells it once, and nothing is built or taken down after.
TEST_F(CancelOrdersTest, EveryOrderIsTakenBackWaitingOrBeingWorked) {
  for (const CancelCase& c : cancel_cases()) {
    SCOPED_TRACE(std::string(c.name) + (c.worked ? ", being worked" : ", waiting"));
    engine = make_bare_engine(11, MovementBounds::MAP);
    GameMap& fresh = *engine->game_map;
    if (c.built_first) {
      stdout_lines([&] { complete_order(*engine, *c.built_first); });
    }
    const bool walkable_before = fresh.tile(CELL.x, CELL.y).walkable;
    const std::size_t built_before = fresh.all_entities().size();
    ASSERT_FALSE(place_order(*engine, c.order).has_value());
    // Somewhere else, an order that stays.
    ASSERT_FALSE(place_order(*engine, Order::floor({60, 30})).has_value());
    Actor& actor = add_actor(fresh, {CELL.x - 4, CELL.y});
    actor.ai = std::make_unique<Brother>(&actor);
    const auto& brother = dynamic_cast<const Brother&>(*actor.ai);
    if (c.worked) {
      // At his work, or for a prop, done in the turn he starts it, beside it.
      const auto at_work = [&] {
        const BaseJob* job = brother.current_job.get();
        return job != nullptr && job->order && job->order->kind == c.order.kind &&
               (job->in_progress || (c.order.kind == OrderKind::PROP &&
                                     chebyshev_distance({actor.x, actor.y}, CELL) <= 1));
      };
      for (int turn = 0; turn < 20 && !at_work(); ++turn) {
        stdout_lines([&] { engine->update(); });
      }
      ASSERT_TRUE(at_work());
      EXPECT_EQ(engine->jobs->tally->working(), 1U);
    }
    engine->message_log->messages.clear();

    EXPECT_EQ(cancel_orders_at(*engine, {CELL, {41, 31}}), 1U);
    EXPECT_EQ(count_at(CELL, EntityID::PENDING_JOB), 0U);
    EXPECT_EQ(brother.current_job, nullptr);
    EXPECT_EQ(engine->jobs->tally->working(), 0U);
    EXPECT_EQ(engine->jobs->tally->idle(), 1U);
    EXPECT_EQ(queued_orders(), 1U) << "the other order stays";
    EXPECT_EQ(engine->jobs->queue.ordered(), 1U);
    EXPECT_EQ(log(), (Lines{"Cancelled " + std::string(c.job_name) + " at (40, 30)"}));

    // The other order is the brother's now; this one is never done.
    stdout_lines([&] {
      for (int turn = 0; turn < 60; ++turn) {
        engine->update();
      }
    });
    EXPECT_EQ(engine->jobs->completed(), 1U);
    EXPECT_EQ(fresh.tile(CELL.x, CELL.y).walkable, walkable_before);
    EXPECT_EQ(fresh.all_entities().size(), built_before + 2) << "the brother and the other floor";
  }
}

TEST_F(CancelOrdersTest, NothingToCancelIsSaid) {
  ASSERT_FALSE(place_order(*engine, Order::floor(CELL)).has_value());
  CancelOrdersAction(&engine->player(), {{41, 30}, {42, 30}}).perform();
  EXPECT_EQ(log(), (Lines{"Nothing to cancel there"}));
  EXPECT_EQ(count_at(CELL, EntityID::PENDING_JOB), 1U);
  EXPECT_EQ(engine->jobs->queue.ordered(), 1U);
}

struct RemoveCase {
  const char* name;
  Order build;
  const char* job_name;
  const char* removed_line;
  // Where the brother works the removal from.
  std::vector<Point> work_places;
};

// Something built and taken down again: the cell gets back its own tile,
// wear and background, the record of it goes, and it can take work anew.
TEST_F(CancelOrdersTest, ARemovalGivesTheCellBackItsOriginalGround) {
  const std::vector<RemoveCase> cases{
      {"wall",
       Order::wall(CELL),
       "Remove Wall",
       "Wall removed at (40, 30)",
       {{39, 29}, {40, 29}, {41, 29}, {39, 30}, {41, 30}, {39, 31}, {40, 31}, {41, 31}}},
      {"floor",
       Order::floor(CELL),
       "Remove Stone Floor",
       "Stone Floor removed at (40, 30)",
       {CELL}},
      {"prop", Order::prop_at(CELL, 0), "Remove Door", "Door removed at (40, 30)", {CELL}},
  };
  for (const RemoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine = make_bare_engine(11, MovementBounds::MAP);
    GameMap& fresh = *engine->game_map;
    tile_dt& ground = fresh.tile(CELL.x, CELL.y);
    ground.wear = 0.25;
    ground.graphic = {'"', {10, 20, 30}, {40, 50, 60}};
    ground.original_bg = {70, 80, 90};
    const tile_dt original = ground;
    EXPECT_FALSE(can_take(fresh, OrderKind::REMOVE, CELL)) << "nothing built yet";

    stdout_lines([&] { complete_order(*engine, c.build); });
    ASSERT_TRUE(can_take(fresh, OrderKind::REMOVE, CELL));
    ASSERT_FALSE(place_order(*engine, Order::removal(CELL)).has_value());
    EXPECT_FALSE(can_take(fresh, OrderKind::REMOVE, CELL)) << "one removal at a time";
    const BaseJob* job = nullptr;
    std::as_const(*engine->jobs).queue.for_each([&](const auto& queued) { job = queued.get(); });
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->name, c.job_name);
    EXPECT_EQ(job->locations, c.work_places);

    Actor& actor = add_actor(fresh, {CELL.x - 4, CELL.y});
    actor.ai = std::make_unique<Brother>(&actor);
    Lines printed;
    for (int turn = 0; turn < 40 && engine->jobs->completed() == 0; ++turn) {
      const Lines lines = stdout_lines([&] { engine->update(); });
      printed.insert(printed.end(), lines.begin(), lines.end());
    }
    EXPECT_EQ(
        std::count(printed.begin(), printed.end(), "Completed job + " + std::string(c.job_name)),
        1);
    EXPECT_EQ(fresh.tile(CELL.x, CELL.y), original);
    EXPECT_EQ(built_on(fresh, CELL), nullptr);
    EXPECT_EQ(std::as_const(fresh).get_entities_at_location(CELL.x, CELL.y).size(),
              actor.x == CELL.x && actor.y == CELL.y ? 1U : 0U)
        << "the build and its marker are gone";
    EXPECT_FALSE(fresh.original_ground.contains(CELL));
    EXPECT_EQ(log().back(), c.removed_line);
    EXPECT_FALSE(can_take(fresh, OrderKind::REMOVE, CELL));
  }
}

// A floor dug through since it was laid: taking it down keeps the dig, so
// the cell is never dug twice, and a find dug up there is no build.
TEST_F(CancelOrdersTest, TakingDownAFloorDugThroughKeepsTheDig) {
  stdout_lines([&] { complete_order(*engine, Order::floor(CELL)); });
  map.artefact_tile(CELL.x, CELL.y) = '#';
  map.dig_up_tile(CELL.x, CELL.y);
  const tile_dt dug = map.tile(CELL.x, CELL.y);
  entity_factories::artefact_1.spawn(map, CELL.x, CELL.y);
  complete_order(*engine, Order::removal(CELL));
  EXPECT_EQ(count_at(CELL, EntityID::FLOOR), 0U);
  EXPECT_EQ(std::as_const(map).get_entities_at_location(CELL.x, CELL.y).size(), 1U)
      << "the find stays";
  EXPECT_TRUE(map.tile(CELL.x, CELL.y).dug);
  EXPECT_EQ(map.tile(CELL.x, CELL.y).graphic, dug.graphic);
  EXPECT_FALSE(can_take(map, OrderKind::REMOVE, CELL));
}

// What the grounds had from the start is no build of the colony's: a painted
// wall, a prop that stands there from the start.
TEST_F(CancelOrdersTest, OnlyWhatTheColonyBuiltCanBeRemoved) {
  map.tile(30, 30).walkable = false;
  entity_factories::cloister_grass.spawn(map, 31, 30);
  entity_factories::door.spawn(map, 32, 30);
  for (const Point cell : {Point{30, 30}, Point{31, 30}, Point{32, 30}, Point{33, 30}}) {
    EXPECT_FALSE(can_take(map, OrderKind::REMOVE, cell)) << cell.x;
  }
  EXPECT_EQ(place_order(*engine, Order::removal({32, 30})), "Nothing to remove at (32, 30)");
  // A wall shut in on every side has nowhere to be taken down from.
  for (const Point cell : neighbours_of({50, 50}, Neighbourhood::MOORE)) {
    map.tile(cell.x, cell.y).walkable = false;
  }
  stdout_lines([&] { complete_order(*engine, Order::wall({50, 50})); });
  EXPECT_NE(built_on(map, {50, 50}), nullptr);
  EXPECT_FALSE(can_take(map, OrderKind::REMOVE, {50, 50}));
}

// A room the player placed goes at once when every one of its cells is
// chosen, with what stands in it; the rooms found at the start stay.
TEST_F(CancelOrdersTest, APlacedRoomGoesOnlyWhenAllItsCellsAreChosen) {
  Room* found = nullptr;
  stdout_lines([&] { found = &map.room_holder.add_room(RoomType::CLOISTER, map, {{20, 20}}); });
  ASSERT_FALSE(place_order(
      *engine, Order::room_of(RoomType::QUIRE, {{30, 20}, {31, 20}, {32, 20}, {33, 20}})));
  Room& placed = *map.get_room(RoomType::QUIRE);
  EXPECT_TRUE(placed.placed_by_player);
  EXPECT_FALSE(found->placed_by_player);
  placed.spawn_entity(entity_factories::stone_pillar, 31, 20);
  EXPECT_TRUE(in_placed_room(map, {30, 20}));
  EXPECT_FALSE(in_placed_room(map, {20, 20}));
  engine->message_log->messages.clear();

  EXPECT_EQ(remove_placed_rooms_within(*engine, {{30, 20}, {20, 20}}), 0U) << "half of it";
  EXPECT_EQ(remove_placed_rooms_within(*engine, {{19, 19}, {20, 20}, {21, 21}}), 0U)
      << "a room of the start";
  EXPECT_EQ(remove_placed_rooms_within(
                *engine, {{29, 20}, {30, 20}, {31, 20}, {32, 20}, {33, 20}, {20, 20}}),
            1U);
  EXPECT_EQ(map.get_room(RoomType::QUIRE), nullptr);
  EXPECT_EQ(map.get_room(RoomType::CLOISTER), found);
  EXPECT_EQ(map.room_at({30, 20}), nullptr);
  EXPECT_TRUE(map.get_entities_at_location(31, 20).empty());
  EXPECT_EQ(log(), (Lines{"Removed the Quire"}));
  map.end_tick();
  EXPECT_EQ(map.rooms().size(), 1U);
}

}  // namespace
}  // namespace veskarod
