// The colony's parts put to work together, as the game would once something
// sets a mouse tool, gives actors behaviours and runs their turns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "colony/ai.h"
#include "colony/jobs.h"
#include "common/colony_fixture.h"
#include "common/sdl_events.h"
#include "interface/input_handlers.h"
#include "interface/message_log.h"
#include "interface/placement_menus.h"
#include "world/room_holder.h"

namespace veskarod {
namespace {

using colony_testing::add_actor;
using colony_testing::lay_out;
using colony_testing::make_bare_engine;
using colony_testing::Marks;
using colony_testing::stdout_lines;
using Lines = std::vector<std::string>;

using sdl_events::button;
using sdl_events::key;
using sdl_events::motion;

// Both tests share one engine with a main handler, a job queue and a message log, and drive it by
// input events and turns. Progress is read from what a turn prints: an empty list means a quiet
// turn, a line means the brother finished or complained.
class ColonyWiringTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine = make_bare_engine();
  // Bound from engine, so it must stay declared after it: members initialise in declaration order.
  GameMap& map = *engine->game_map;

  Actor& brother_at(Point at) {
    Actor& actor = add_actor(map, at);
    actor.ai = std::make_unique<Brother>(&actor);
    return actor;
  }

  // One frame's worth of simulation: the engine ticks, the worker's turn with it.
  Lines turn(const Actor& worker) {
    // EXPECT rather than ASSERT, because a fatal gtest assertion can't be used in a function that
    // returns a value.
    EXPECT_NE(worker.ai, nullptr);
    return stdout_lines([&] { engine->update(); });
  }

  // Turns until the worker reports something, each step checked against the
  // path the worker would find from where it stands.
  Lines walk_until_report(Actor& worker, int limit) {
    for (int i = 0; i < limit; ++i) {
      const auto* ai = dynamic_cast<Brother*>(worker.ai.get());
      std::vector<Point> expected;
      // The path is worked out before the turn, since the turn moves the worker and can clear its
      // job. Without a job, expected stays empty and the step goes unchecked.
      if (ai->current_job != nullptr) {
        map.update();
        const Point target =
            ai->current_job->locations[static_cast<std::size_t>(ai->selected_job_location)];
        expected = ai->get_path_to(target.x, target.y);
      }
      const Lines printed = turn(worker);
      // The reporting turn returns before the position check, so callers check the final position
      // themselves.
      if (!printed.empty()) {
        return printed;
      }
      if (!expected.empty()) {
        EXPECT_EQ((Point{worker.x, worker.y}), expected.front()) << "turn " << i;
      }
    }
    return {"(nothing within the limit)"};
  }
};

TEST_F(ColonyWiringTest, PlacedPropIsBuiltByABrotherWalkingThere) {
  // With the corner at (40, 20), B lands on (41, 21) and P on (47, 23). The # cells at x 44, y 21
  // to 23 lie between them, so a straight walk won't do.
  const Marks marks = lay_out(map, {40, 20},
                              {
                                  "..........",
                                  ".B..###...",
                                  "....#.....",
                                  "....#..P..",
                                  "..........",
                              });
  stdout_lines([&] { map.room_holder.add_room(RoomType::CLOISTER, map, {{42, 20}}); });
  const Point site = marks.at('P')[0];
  // Turns the map position into a window cell: subtract the view's origin, add the map's drawing
  // offset. The assertion after the motion event confirms that the engine maps it back to site.
  const Point cell{site.x - engine->map_render_x + engine->map_x_offset,
                   site.y - engine->map_render_y + engine->map_y_offset};

  EventHandler& play = engine->event_handler();
  ASSERT_NE(dynamic_cast<MainGameEventHandler*>(&play), nullptr);
  play.mouse_action = MouseDesiredAction::PLACE_PROP;
  play.handle_event(motion(cell.x, cell.y));
  ASSERT_EQ(engine->map_mouse_location, site);
  play.handle_event(button(SDL_MOUSEBUTTONDOWN, cell.x, cell.y));

  // Fetched afresh, because the press swaps the active handler; play isn't used past this point.
  auto* menu = dynamic_cast<PropPlacer*>(&engine->event_handler());
  ASSERT_NE(menu, nullptr) << "a press with PLACE_PROP opens the prop menu";
  EXPECT_EQ(menu->position, site);
  // Return with no arrow key takes the entry selected at the start, which the later checks show to
  // be the Door.
  menu->handle_event(key(SDLK_RETURN));
  EXPECT_NE(dynamic_cast<MainGameEventHandler*>(&engine->event_handler()), nullptr);
  ASSERT_EQ(engine->jobs->queue.size(), 1U);
  // Names keep the order the map returns them in, so the comparisons below check order as well as
  // content.
  const auto names_at = [&](Point p) {
    std::vector<std::string> names;
    for (const Entity* e : map.get_entities_at_location(p.x, p.y)) {
      names.push_back(e->name);
    }
    return names;
  };
  EXPECT_EQ(names_at(site), (std::vector<std::string>{"Pending Job"}))
      << "nothing is built before the work, and the cell shows the job waiting";

  Actor& brother = brother_at(marks.at('B')[0]);
  EXPECT_TRUE(turn(brother).empty());
  // A reference to the live behaviour, so the last check sees the job cleared once the work is
  // done.
  const auto& ai = dynamic_cast<Brother&>(*brother.ai);
  ASSERT_NE(ai.current_job, nullptr);
  EXPECT_EQ(ai.current_job->name, "Create Prop");

  EXPECT_EQ(walk_until_report(brother, 30), (Lines{"Completed job + Create Prop"}));
  EXPECT_EQ((Point{brother.x, brother.y}), site);
  EXPECT_EQ(names_at(site), (std::vector<std::string>{"Brother Anselm", "Door"}))
      << "the marker is gone";
  // Fatal, since back() on an empty container is undefined.
  ASSERT_FALSE(engine->message_log->messages.empty());
  EXPECT_EQ(engine->message_log->messages.back().plain_text, "Door built at (47, 23)");
  const std::vector<Entity*> here = map.get_entities_at_location(site.x, site.y);
  const auto door =
      std::find_if(here.begin(), here.end(), [](const Entity* e) { return e->name == "Door"; });
  ASSERT_NE(door, here.end());
  EXPECT_TRUE((*door)->is_prop());
  EXPECT_EQ((*door)->gamemap, &map);
  EXPECT_EQ(ai.current_job, nullptr);
}

TEST_F(ColonyWiringTest, RoomMenuAddsARoomAndBrothersIdleOnlyWithACloister) {
  const std::vector<Point> tiles{{60, 30}, {61, 30}, {60, 31}, {61, 31}};
  engine->set_event_handler(std::make_unique<RoomPlacer>(*engine, tiles));
  EventHandler& menu = engine->event_handler();
  // Four presses move from the first entry to Dormitory, so this count depends on the menu's
  // order.
  menu.handle_event(key(SDLK_DOWN));
  menu.handle_event(key(SDLK_DOWN));
  menu.handle_event(key(SDLK_DOWN));
  menu.handle_event(key(SDLK_DOWN));
  EXPECT_EQ(stdout_lines([&] { menu.handle_event(key(SDLK_RETURN)); }),
            (Lines{"Created a new Dormitory"}));
  ASSERT_EQ(engine->message_log->messages.size(), 1U);
  EXPECT_EQ(engine->message_log->messages[0].plain_text, "Created a new Dormitory");
  const Room* dormitory = map.get_room(RoomType::DORMITORY);
  ASSERT_NE(dormitory, nullptr);
  EXPECT_EQ(dormitory->tiles, tiles);
  EXPECT_NE(dynamic_cast<MainGameEventHandler*>(&engine->event_handler()), nullptr);

  Actor& brother = brother_at({50, 30});
  // Two turns show that the complaint repeats and that the brother stays put.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(turn(brother), (Lines{"No Cloister!"}));
  }
  EXPECT_EQ((Point{brother.x, brother.y}), (Point{50, 30}));

  stdout_lines([&] { map.room_holder.add_room(RoomType::CLOISTER, map, {{44, 27}, {45, 27}}); });
  // The same brother now takes an idle job quietly instead of complaining.
  EXPECT_TRUE(turn(brother).empty());
  ASSERT_EQ(engine->jobs->queue.size(), 1U);
  // From (50, 30) the farther tile, (44, 27), is 6 columns and 3 rows away: 9 steps even without
  // diagonals, well within 20.
  EXPECT_EQ(walk_until_report(brother, 20), (Lines{"Completed job + Idle"}));
  const Point stood{brother.x, brother.y};
  // Either cloister tile will do, so the check is for the room and not an exact point.
  EXPECT_TRUE(map.get_room(RoomType::CLOISTER)->is_point_in_room(stood));
}

}  // namespace
}  // namespace veskarod
