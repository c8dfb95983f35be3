// A colony run as its program runs it: brothers spawned in a cloister, the
// pace spreading their turns over frames of 1/60 s, and work ordered on cells.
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
#include "colony/jobs.h"
#include "colony/turn_pace.h"
#include "common/colony_fixture.h"
#include "interface/message_log.h"
#include "world/room_holder.h"

namespace veskarod {
namespace {

using colony_testing::lay_out;
using colony_testing::make_bare_engine;
using colony_testing::Marks;
using colony_testing::stdout_lines;
using Lines = std::vector<std::string>;

constexpr std::chrono::duration<double> FRAME{1.0 / 60.0};

Point where(const Entity& e) { return {e.x, e.y}; }

Room& add_cloister(GameMap& map, std::vector<Point> tiles) {
  Room* room = nullptr;
  stdout_lines(
      [&] { room = &map.room_holder.add_room(RoomType::CLOISTER, map, std::move(tiles)); });
  return *room;
}

// The lines printed over `frames` frames of the colony at its pace.
Lines run_frames(Engine& engine, TurnPace& pace, int frames) {
  return stdout_lines([&] {
    for (int i = 0; i < frames; ++i) {
      run_colony_frame(engine, pace, FRAME);
    }
  });
}

// The shipped grounds, with the cloister garth as the cloister: every cell
// of it, also the unwalkable one in its middle where the paths cross, so
// that some idle jobs fall where nobody can go.
TEST(ColonyScenario, ThreeHundredBrothersForAMinuteKeepToTheMapAndLeaveTheView) {
  auto engine = testing::make_engine(31);
  engine->movement_bounds = MovementBounds::MAP;
  GameMap& map = *engine->game_map;
  const std::vector<Point> garth = box_between({33, 25}, {63, 47});
  ASSERT_FALSE(map.tile(48, 36).walkable);
  const Room& cloister = add_cloister(map, garth);
  const std::vector<Actor*> brothers = spawn_brothers(map, cloister, 300);

  // The player walks off to the east; the view follows it, and only it.
  Actor& player = engine->player();
  for (int i = 0; i < 14; ++i) {
    MovementAction(&player, 1, 0).perform();
  }
  const Point view{engine->map_render_x, engine->map_render_y};
  const Point pawn = engine->map_movement_pawn;
  ASSERT_EQ(view, (Point{12, 5}));
  const auto start = engine->calendar->get_current_date_time();
  std::vector<Point> first_cells;
  for (const Actor* brother : brothers) {
    first_cells.push_back(where(*brother));
  }

  TurnPace pace;
  const Lines printed = run_frames(*engine, pace, 60 * 60);

  EXPECT_EQ((Point{engine->map_render_x, engine->map_render_y}), view);
  EXPECT_EQ(engine->map_movement_pawn, pawn);
  EXPECT_EQ(where(player), (Point{62, 35}));
  EXPECT_EQ(engine->calendar->get_current_date_time() - start, 240 * Calendar::TICK_LENGTH);
  const auto other = std::find_if(printed.begin(), printed.end(),
                                  [](const std::string& l) { return l != "Completed job + Idle"; });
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
  EXPECT_GT(moved, 250U);
}

class OrderedWorkTest : public ::testing::Test {
 protected:
  OrderedWorkTest() {
    engine->movement_bounds = MovementBounds::MAP;
    // A walled pocket to the north-east that nobody can enter.
    marks = lay_out(map, {150, 10},
                    {
                        "#####",
                        "#.U.#",
                        "#####",
                    });
    const Room& cloister = add_cloister(map, box_between({100, 60}, {104, 64}));
    brothers = spawn_brothers(map, cloister, 4);
  }

  // Runs frames at 1x until `done` holds, at most `limit` of them.
  template <typename Done>
  Lines run_until(Done done, int limit) {
    Lines printed;
    for (int i = 0; i < limit && !done(); ++i) {
      const Lines lines = run_frames(*engine, pace, 1);
      printed.insert(printed.end(), lines.begin(), lines.end());
    }
    return printed;
  }

  bool has_marker(Point cell) const {
    const auto here = std::as_const(map).get_entities_at_location(cell.x, cell.y);
    return std::any_of(here.begin(), here.end(),
                       [](const Entity* e) { return e->is_type(EntityID::PENDING_JOB); });
  }

  std::vector<std::string> names_at(Point cell) const {
    std::vector<std::string> names;
    for (const Entity* e : std::as_const(map).get_entities_at_location(cell.x, cell.y)) {
      if (!e->is_actor()) {
        names.push_back(e->name);
      }
    }
    return names;
  }

  std::size_t logged(const std::string& part) const {
    const auto& messages = engine->message_log->messages;
    return static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(), [&](auto& m) {
      return m.plain_text.find(part) != std::string::npos;
    }));
  }

  std::unique_ptr<Engine> engine = make_bare_engine(41);
  GameMap& map = *engine->game_map;
  TurnPace pace;
  Marks marks;
  std::vector<Actor*> brothers;
};

TEST_F(OrderedWorkTest, AWallLineIsBuiltAndPathsGoAroundIt) {
  const std::vector<Point> line = vertical_line_between(55, 69, 110);
  for (const Point p : line) {
    ASSERT_TRUE(order_wall(*engine, p));
  }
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
  brother.place(105, 62);
  brother.schedule.jobs.push_back(std::make_unique<JobEffort>(Point{115, 62}, 1, nullptr, nullptr,
                                                              nullptr, nullptr, "Fetch water"));
  Lines walk;
  std::vector<Point> trail;
  for (int turn = 0; turn < 60 && std::find(walk.begin(), walk.end(),
                                            "Completed job + Fetch water") == walk.end();
       ++turn) {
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
  EXPECT_EQ(
      std::count_if(walk.begin(), walk.end(),
                    [](const std::string& l) { return l.find("blocked") != std::string::npos; }),
      0);
}

TEST_F(OrderedWorkTest, AFloorBoxIsLaidAndAFloorOutOfReachIsCancelled) {
  const std::vector<Point> box = box_between({95, 55}, {97, 56});
  for (const Point p : box) {
    ASSERT_TRUE(order_floor(*engine, p));
  }
  const Point pocket = marks.at('U')[0];
  ASSERT_TRUE(order_floor(*engine, pocket));
  EXPECT_TRUE(has_marker(pocket));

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
  EXPECT_EQ(logged("Cancelled Build Floor at (152, 11)"), 1U);
  for (const Actor* brother : brothers) {
    const auto& ai = dynamic_cast<const Brother&>(*brother->ai);
    EXPECT_TRUE(ai.current_job == nullptr || ai.current_job->name == "Idle") << brother->name;
  }
}

}  // namespace
}  // namespace veskarod
