// Walls and floors ordered on map cells, the marker of a waiting job, and the
// rule that nobody is walled in.
#include "colony/build_orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "colony/ai.h"
#include "colony/jobs.h"
#include "colony/orders.h"
#include "common/colony_fixture.h"
#include "interface/message_log.h"
#include "world/entity_factories.h"
#include "world/room_holder.h"

namespace veskarod {
namespace {

using colony_testing::add_actor;
using colony_testing::lay_out;
using colony_testing::make_bare_engine;
using colony_testing::Marks;
using colony_testing::stdout_lines;
using Lines = std::vector<std::string>;

class BuildOrdersTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine = make_bare_engine(11, MovementBounds::MAP);
  GameMap& map = *engine->game_map;

  Actor& brother_at(Point at, const std::string& name = "Brother Anselm") {
    Actor& actor = add_actor(map, at, name);
    actor.ai = std::make_unique<Brother>(&actor);
    return actor;
  }

  std::size_t count_at(Point cell, EntityID kind) const {
    const auto here = std::as_const(map).get_entities_at_location(cell.x, cell.y);
    return static_cast<std::size_t>(
        std::count_if(here.begin(), here.end(), [&](const Entity* e) { return e->is_type(kind); }));
  }

  // Whether the colony took the order.
  bool order(Order ordered) { return !place_order(*engine, std::move(ordered)).has_value(); }

  Lines log() const {
    Lines lines;
    for (const Message& m : engine->message_log->messages) {
      lines.push_back(m.full_text());
    }
    return lines;
  }
};

TEST_F(BuildOrdersTest, WhichCellsCanTakeAWallOrAFloor) {
  const Marks marks = lay_out(map, {20, 20},
                              {
                                  "O..D..P..A....",
                                  "..............",
                                  "###.###.......",
                                  "#E#.#G#.......",
                                  "###.#B#.......",
                                  "....###.......",
                              });
  entity_factories::door.spawn(map, marks.at('D')[0].x, marks.at('D')[0].y);
  entity_factories::clue_giver_1.spawn(map, marks.at('G')[0].x, marks.at('G')[0].y);
  const Actor& brother = brother_at(marks.at('A')[0]);
  const Point ordered = marks.at('P')[0];
  ASSERT_TRUE(order(Order::floor(ordered)));

  // A prop's builder stands on its cell, so nothing may stand there; a room
  // takes any walkable cell.
  struct Case {
    const char* name;
    Point cell;
    bool wall;
    bool floor;
    bool prop;
    bool room;
  };
  const Case cases[] = {
      {"open floor", marks.at('O')[0], true, true, true, true},
      {"under a brother: the work waits for him", {brother.x, brother.y}, true, true, false, true},
      {"unwalkable ground", {20, 22}, false, false, false, false},
      {"a prop stands there", marks.at('D')[0], false, false, false, true},
      {"a clue giver blocks it", marks.at('G')[0], false, false, false, true},
      {"a job waits there", ordered, false, false, false, true},
      {"walled round: nowhere to build a wall from", marks.at('E')[0], false, true, true, true},
      {"the one place to build a wall from is blocked", marks.at('B')[0], false, true, true, true},
      {"open, beside a waiting job", {ordered.x + 1, ordered.y}, true, true, true, true},
      {"off the map", {-1, 20}, false, false, false, false},
      {"off the map's far side", {map.width, map.height - 1}, false, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(can_take(map, OrderKind::WALL, c.cell), c.wall) << c.name;
    EXPECT_EQ(can_take(map, OrderKind::FLOOR, c.cell), c.floor) << c.name;
    EXPECT_EQ(can_take(map, OrderKind::PROP, c.cell), c.prop) << c.name;
    EXPECT_EQ(can_take(map, OrderKind::ROOM, c.cell), c.room) << c.name;
  }
}

TEST_F(BuildOrdersTest, AnOrderQueuesItsJobUnderAMarkerThatACancelTakesAway) {
  const Point cell{40, 30};
  ASSERT_TRUE(order(Order::wall(cell)));
  EXPECT_EQ(count_at(cell, EntityID::PENDING_JOB), 1U);
  EXPECT_FALSE(order(Order::wall(cell))) << "one job at a time on a cell";
  EXPECT_FALSE(order(Order::floor(cell)));
  ASSERT_EQ(engine->jobs->queue.size(), 1U);

  std::unique_ptr<BaseJob> job = *engine->jobs->queue.try_pop();
  EXPECT_EQ(job->name, "Build Wall");
  EXPECT_EQ(job->locations,
            (std::vector<Point>{
                {39, 29}, {40, 29}, {41, 29}, {39, 30}, {41, 30}, {39, 31}, {40, 31}, {41, 31}}));

  job->cancel();
  EXPECT_EQ(count_at(cell, EntityID::PENDING_JOB), 0U);
  EXPECT_TRUE(map.tile(cell.x, cell.y).walkable) << "a cancelled wall is never built";
  EXPECT_EQ(log(), (Lines{"Cancelled Build Wall at (40, 30)"}));
  EXPECT_TRUE(order(Order::floor(cell))) << "free again";
}

// A job's hooks take one marker off its cell, once, however often they run,
// and leave another job's marker on the same cell.
TEST_F(BuildOrdersTest, EachJobTakesOneMarkerAndOnlyOnce) {
  const Point cell{40, 30};
  ASSERT_TRUE(order(Order::floor(cell)));
  std::unique_ptr<BaseJob> job = *engine->jobs->queue.try_pop();
  entity_factories::pending_job.spawn(map, cell.x, cell.y);
  job->complete();
  job->complete();
  job->cancel();
  EXPECT_EQ(count_at(cell, EntityID::PENDING_JOB), 1U);
}

TEST_F(BuildOrdersTest, AWallWaitsForWhoeverStandsOnItsCell) {
  const Marks marks = lay_out(map, {20, 20}, {"B.W.."});
  const Point cell = marks.at('W')[0];
  Actor& brother = brother_at(marks.at('B')[0]);
  ASSERT_TRUE(order(Order::wall(cell)));
  engine->player().place(cell.x, cell.y);

  Lines printed;
  for (int turn = 0; turn < 30; ++turn) {
    const Lines lines = stdout_lines([&] { engine->update(); });
    printed.insert(printed.end(), lines.begin(), lines.end());
  }
  EXPECT_TRUE(printed.empty());
  EXPECT_TRUE(map.tile(cell.x, cell.y).walkable) << "not built over the player";
  const auto& ai = dynamic_cast<const Brother&>(*brother.ai);
  ASSERT_NE(ai.current_job, nullptr);
  EXPECT_LE(dynamic_cast<const JobEffort&>(*ai.current_job).work, 0);

  engine->player().place(cell.x, cell.y + 1);
  EXPECT_EQ(stdout_lines([&] { engine->update(); }), (Lines{"Completed job + Build Wall"}));
  EXPECT_FALSE(map.tile(cell.x, cell.y).walkable);
  EXPECT_EQ(count_at(cell, EntityID::WALL), 1U);
  EXPECT_EQ(count_at(cell, EntityID::PENDING_JOB), 0U);
  EXPECT_EQ(log(), (Lines{"Wall built at (22, 20)"}));
}

// Two walls side by side in a passage, each builder nearer the other's wall:
// the second wall is never worked from the first's cell, where its builder
// would stand waiting on the first's builder, which waits on it.
TEST_F(BuildOrdersTest, BuildersOfNeighbouringWallsNeverWaitOnEachOther) {
  const Marks marks = lay_out(map, {20, 20},
                              {
                                  "#######....",
                                  "R.XY.L.....",
                                  "#######....",
                              });
  stdout_lines([&] { map.room_holder.add_room(RoomType::CLOISTER, map, {{29, 21}, {30, 20}}); });
  const Point first = marks.at('X')[0];
  const Point second = marks.at('Y')[0];
  brother_at(marks.at('L')[0], "Brother Bede");
  brother_at(marks.at('R')[0], "Brother Odo");
  ASSERT_TRUE(order(Order::wall(first)));
  ASSERT_TRUE(order(Order::wall(second)));
  EXPECT_EQ(wall_work_places(map, {second.x, second.y}), (std::vector<Point>{{second.x + 1, 21}}));

  for (int turn = 0; turn < 60 && map.tile(second.x, second.y).walkable; ++turn) {
    stdout_lines([&] { engine->update(); });
  }
  EXPECT_FALSE(map.tile(first.x, first.y).walkable);
  EXPECT_FALSE(map.tile(second.x, second.y).walkable);
}

// A brother standing idle on a wall's site steps off when its builder asks
// him, and the wall goes up behind him.
TEST_F(BuildOrdersTest, ABrotherStandingOnAWallsSiteStepsOffAndTheWallGoesUp) {
  const Marks marks = lay_out(map, {20, 20}, {"B.W.."});
  const Point cell = marks.at('W')[0];
  brother_at(marks.at('B')[0], "Brother Bede");
  // Without a cloister to stroll to, he would stand there for ever.
  Actor& sitter = brother_at(cell, "Brother Odo");
  ASSERT_TRUE(order(Order::wall(cell)));

  Lines printed;
  for (int turn = 0; turn < 30 && map.tile(cell.x, cell.y).walkable; ++turn) {
    const Lines lines = stdout_lines([&] { engine->update(); });
    printed.insert(printed.end(), lines.begin(), lines.end());
  }
  EXPECT_FALSE(map.tile(cell.x, cell.y).walkable);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "Completed job + Build Wall"), 1);
  EXPECT_EQ(chebyshev_distance({sitter.x, sitter.y}, cell), 1) << "one step off";
}

// The last wall of a ring waits while a brother is inside: once he has
// walked out through its site, it goes up, and nobody is shut in.
TEST_F(BuildOrdersTest, AWallThatWouldShutABrotherInWaitsUntilHeIsOut) {
  const Marks marks = lay_out(map, {20, 20},
                              {
                                  "#####...",
                                  "#.I.#...",
                                  "#...G.B.",
                                  "#####...",
                              });
  const Point gap = marks.at('G')[0];
  // The builder takes his turn first, and with it the wall.
  brother_at(marks.at('B')[0], "Brother Bede");
  Actor& inside = brother_at(marks.at('I')[0], "Brother Odo");
  bool may_leave = false;
  inside.schedule.jobs.push_back(std::make_unique<JobActorCondition>(
      std::vector<Point>{marks.at('I')[0]}, [&](const Actor&) { return may_leave; }, nullptr,
      nullptr, nullptr, "Pray"));
  ASSERT_TRUE(order(Order::wall(gap)));

  for (int turn = 0; turn < 30; ++turn) {
    stdout_lines([&] { engine->update(); });
  }
  EXPECT_TRUE(map.tile(gap.x, gap.y).walkable) << "not while he is inside";
  EXPECT_EQ(count_at(gap, EntityID::PENDING_JOB), 1U);

  may_leave = true;
  const Point outside{30, 21};
  inside.schedule.jobs.push_back(
      std::make_unique<JobEffort>(outside, 1, nullptr, nullptr, nullptr, nullptr, "Fetch water"));
  for (int turn = 0; turn < 30 && map.tile(gap.x, gap.y).walkable; ++turn) {
    stdout_lines([&] { engine->update(); });
  }
  EXPECT_FALSE(map.tile(gap.x, gap.y).walkable);
  EXPECT_GE(inside.x, gap.x) << "out of the ring";
}

}  // namespace
}  // namespace veskarod
