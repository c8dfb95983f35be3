// A colony run as its program runs it: brothers spawned in a cloister, the
// pace spreading their turns over frames of 1/60 s, and work ordered on cells.
#include "shell/colony_scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "actions/actions.h"
#include "colony/ai.h"
#include "colony/brothers.h"
#include "colony/build_orders.h"
#include "colony/calendar.h"
#include "colony/day.h"
#include "colony/jobs.h"
#include "colony/orders.h"
#include "colony/turn_pace.h"
#include "common/colony_fixture.h"
#include "interface/message_log.h"
#include "world/room_holder.h"

namespace veskarod {
namespace {

using colony_testing::lay_out;
using colony_testing::make_bare_colony;
using colony_testing::Marks;
using colony_testing::stdout_lines;
using Lines = std::vector<std::string>;

// At this step the colony ticks once every 15 frames: the first test runs 60 * 60 = 3600 frames
// and expects the calendar 240 ticks on.
constexpr std::chrono::duration<double> FRAME{1.0 / 60.0};

Point where(const Entity& e) { return {e.x, e.y}; }

// The room belongs to the map's room holder, so the reference is only good while the map keeps the
// room. What add_room prints is captured here and dropped, to keep it out of the lines a test
// checks.
Room& add_cloister(GameMap& map, std::vector<Point> tiles) {
  Room* room = nullptr;
  stdout_lines(
      [&] { room = &map.room_holder.add_room(RoomType::CLOISTER, map, std::move(tiles)); });
  return *room;
}

// The lines printed over `frames` frames of the colony at its pace.
Lines run_frames(Engine& engine, int frames) {
  return stdout_lines([&] {
    for (int i = 0; i < frames; ++i) {
      engine.advance(FRAME);
    }
  });
}

// Takes each actor that has a behaviour for a brother. The is_actor() test must come first, since
// the static_cast is only valid on an Actor. The pointers are borrowed from the map.
std::vector<Actor*> brothers_of(GameMap& map) {
  std::vector<Actor*> found;
  for (auto& entity : map.entities().entities()) {
    if (entity->is_actor() && static_cast<Actor&>(*entity).ai != nullptr) {
      found.push_back(static_cast<Actor*>(entity.get()));
    }
  }
  return found;
}

// The colony as its program builds it, on the shipped grounds.
TEST(ColonyScenario, ThreeHundredBrothersForAMinuteKeepToTheMapAndLeaveTheView) {
  std::unique_ptr<Engine> engine;
  stdout_lines([&] { engine = testing::make_engine(31, std::make_unique<ColonyScenario>(300)); });
  // Without the day's bells the brothers only stroll; the day has tests of
  // its own.
  engine->day = nullptr;
  GameMap& map = *engine->game_map;
  const Room& cloister = *map.get_room(RoomType::CLOISTER);
  const std::vector<Actor*> brothers = brothers_of(map);
  ASSERT_EQ(brothers.size(), 300U);

  // The player walks off to the east; the view follows it, and only it.
  Actor& player = engine->player();
  for (int i = 0; i < 14; ++i) {
    MovementAction(&player, 1, 0).perform();
  }
  // Noted after the player's walk, so that a change seen after the minute can only come from the
  // turns run in between.
  const Point view{engine->map_render_x, engine->map_render_y};
  const Point pawn = engine->map_movement_pawn;
  ASSERT_EQ(view, (Point{12, 5}));
  const auto start = engine->calendar->get_current_date_time();
  std::vector<Point> first_cells;
  for (const Actor* brother : brothers) {
    first_cells.push_back(where(*brother));
  }

  const Lines printed = run_frames(*engine, 60 * 60);

  EXPECT_EQ((Point{engine->map_render_x, engine->map_render_y}), view);
  EXPECT_EQ(engine->map_movement_pawn, pawn);
  EXPECT_EQ(where(player), (Point{62, 35}));
  EXPECT_EQ(engine->calendar->get_current_date_time() - start, 240 * Calendar::TICK_LENGTH);
  const auto other = std::find_if(printed.begin(), printed.end(),
                                  [](const std::string& l) { return l != "Completed job + Idle"; });
  // The message reads *other only when the check fails, and then it is not the end iterator.
  EXPECT_EQ(other, printed.end()) << "printed: " << *other;
  // Each strolls between idle jobs, some tens of them in a minute.
  EXPECT_GT(printed.size(), 300U * 10);
  std::size_t moved = 0;
  for (std::size_t i = 0; i < brothers.size(); ++i) {
    EXPECT_TRUE(cloister.is_point_in_room(where(*brothers[i]))) << brothers[i]->name;
    if (where(*brothers[i]) != first_cells[i]) {
      ++moved;
    }
  }
  // Leaves room for up to 49 brothers who stand on their first cell again when the minute ends.
  EXPECT_GT(moved, 250U);
}

class OrderedWorkTest : public ::testing::Test {
 protected:
  OrderedWorkTest() {
    // A walled pocket to the north-east that nobody can enter.
    marks = lay_out(map, {150, 10},
                    {
                        "#####",
                        "#.U.#",
                        "#####",
                    });
    // The cloister must be there before the brothers, who are spawned in it.
    const Room& cloister = add_cloister(map, box_between({100, 60}, {104, 64}));
    brothers = spawn_brothers(map, cloister, 4);
  }

  // Runs frames at 1x until `done` holds, at most `limit` of them.
  template <typename Done>
  Lines run_until(Done done, int limit) {
    // Tests `done` before each single frame, so it stops at the first frame after which it holds
    // and runs none if it holds already. It returns the same way when the limit runs out, so a
    // caller has to check `done` again.
    Lines printed;
    for (int i = 0; i < limit && !done(); ++i) {
      const Lines lines = run_frames(*engine, 1);
      printed.insert(printed.end(), lines.begin(), lines.end());
    }
    return printed;
  }

  bool has_marker(Point cell) const {
    // `map` is a reference member and stays writable even in a const method; as_const picks the
    // read-only lookup.
    const auto here = std::as_const(map).get_entities_at_location(cell.x, cell.y);
    return std::any_of(here.begin(), here.end(),
                       [](const Entity* e) { return e->is_type(EntityID::PENDING_JOB); });
  }

  // Actors are left out, so a brother standing on the cell does not matter. Other entities are
  // listed, so a result of just "Wall" also shows that nothing else was left there.
  std::vector<std::string> names_at(Point cell) const {
    std::vector<std::string> names;
    for (const Entity* e : std::as_const(map).get_entities_at_location(cell.x, cell.y)) {
      if (!e->is_actor()) {
        names.push_back(e->name);
      }
    }
    return names;
  }

  // Matches by substring and counts messages, so text without coordinates counts the messages for
  // every cell.
  std::size_t logged(const std::string& part) const {
    const auto& messages = engine->message_log->messages;
    return static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(), [&](auto& m) {
      return m.plain_text.find(part) != std::string::npos;
    }));
  }

  std::unique_ptr<Engine> engine = make_bare_colony(41);
  // Must stay declared after `engine`: members are initialised in the order of declaration, and
  // this one reads through the engine. Both are ready before the constructor's body lays out the
  // map.
  GameMap& map = *engine->game_map;
  Marks marks;
  std::vector<Actor*> brothers;
};

TEST_F(OrderedWorkTest, AWallLineIsBuiltAndPathsGoAroundIt) {
  const std::vector<Point> line = vertical_line_between(55, 69, 110);
  for (const Point p : line) {
    ASSERT_EQ(place_order(*engine, Order::wall(p)), std::nullopt);
  }
  // A marker also goes when an order is cancelled, so this alone does not prove a wall. The count
  // of completed jobs and the checks on each cell do.
  const auto built = [&] {
    return std::none_of(line.begin(), line.end(), [&](Point p) { return has_marker(p); });
  };
  const Lines printed = run_until(built, 60 * 120);
  ASSERT_TRUE(built());
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "Completed job + Build Wall"),
            static_cast<std::ptrdiff_t>(line.size()));
  for (const Point p : line) {
    EXPECT_FALSE(map.tile(p.x, p.y).walkable);
    EXPECT_EQ(names_at(p), (std::vector<std::string>{"Wall"}));
  }
  EXPECT_EQ(logged("Wall built at"), line.size());

  // A brother sent across the line walks around its end.
  Actor& brother = *brothers.front();
  // Level with the middle of the line, so the straight way to (115, 62) runs into the wall at
  // (110, 62). Passing an end means reaching y 54 or 70, 8 rows off, and coming back: at least 16
  // steps, well within the 60 turns allowed.
  brother.place(105, 62);
  brother.schedule.jobs.push_back(std::make_unique<JobEffort>(Point{115, 62}, 1, nullptr, nullptr,
                                                              nullptr, nullptr, "Fetch water"));
  Lines walk;
  std::vector<Point> trail;
  for (int turn = 0; turn < 60 && std::find(walk.begin(), walk.end(),
                                            "Completed job + Fetch water") == walk.end();
       ++turn) {
    // Whole turns rather than frames, so that the trail holds the brother's cell after each turn.
    const Lines lines = stdout_lines([&] { engine->update(); });
    walk.insert(walk.end(), lines.begin(), lines.end());
    trail.push_back(where(brother));
  }
  EXPECT_EQ(where(brother), (Point{115, 62}));
  EXPECT_TRUE(std::any_of(trail.begin(), trail.end(), [](Point p) { return p.y < 55 || p.y > 69; }))
      << "around an end of the line";
  for (const Point p : trail) {
    EXPECT_TRUE(map.tile(p.x, p.y).walkable);
  }
  // He must have planned his way around the wall, not bumped into it first.
  EXPECT_EQ(
      std::count_if(walk.begin(), walk.end(),
                    [](const std::string& l) { return l.find("blocked") != std::string::npos; }),
      0);
}

TEST_F(OrderedWorkTest, AFloorBoxIsLaidAndAFloorOutOfReachIsCancelled) {
  const std::vector<Point> box = box_between({95, 55}, {97, 56});
  for (const Point p : box) {
    ASSERT_EQ(place_order(*engine, Order::floor(p)), std::nullopt);
  }
  const Point pocket = marks.at('U')[0];
  // The order is accepted although nobody can get there; it is only given up once the colony runs.
  // Seeing the marker now gives its absence later a meaning.
  ASSERT_EQ(place_order(*engine, Order::floor(pocket)), std::nullopt);
  EXPECT_TRUE(has_marker(pocket));

  // Waits for both outcomes, as a marker goes whether its floor is laid or its order cancelled.
  const auto settled = [&] {
    return std::none_of(box.begin(), box.end(), [&](Point p) { return has_marker(p); }) &&
           !has_marker(pocket);
  };
  const Lines printed = run_until(settled, 60 * 60);
  ASSERT_TRUE(settled());
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "Completed job + Build Floor"),
            static_cast<std::ptrdiff_t>(box.size()));
  for (const Point p : box) {
    EXPECT_EQ(names_at(p), (std::vector<std::string>{"Stone Floor"}));
    EXPECT_TRUE(map.tile(p.x, p.y).walkable);
  }
  EXPECT_EQ(logged("Stone Floor built at"), box.size());

  EXPECT_TRUE(names_at(pocket).empty()) << "nothing built, and the marker gone";
  // The pocket's corner is (150, 10) and the U stands in column 2 of row 1, hence (152, 11). One
  // message means the order was given up once, not by one brother after another.
  EXPECT_EQ(logged("Cancelled Build Floor at (152, 11)"), 1U);
  // No brother may be left holding the cancelled job or one of the finished floors. The cast to a
  // reference throws if a behaviour is not a Brother.
  for (const Actor* brother : brothers) {
    const auto& ai = dynamic_cast<const Brother&>(*brother->ai);
    EXPECT_TRUE(ai.current_job == nullptr || ai.current_job->name == "Idle") << brother->name;
  }
}

}  // namespace
}  // namespace veskarod
