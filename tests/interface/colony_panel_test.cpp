#include "interface/colony_panel.h"

#include <gtest/gtest.h>
#include <libtcod/console.h>

#include <chrono>
#include <memory>
#include <string>

#include "colony/ai.h"
#include "colony/calendar.h"
#include "colony/day.h"
#include "colony/jobs.h"
#include "common/colony_fixture.h"
#include "common/sdl_events.h"
#include "interface/colony_event_handler.h"
#include "interface/tool_buttons.h"
#include "world/entity_factories.h"
#include "world/room_holder.h"

namespace veskarod {
namespace {

using colony_testing::make_bare_engine;
using colony_testing::stdout_lines;

constexpr TCOD_ConsoleTile PAPER{'.', {10, 20, 30, 255}, {40, 50, 60, 255}};

// A fixed world: a door at map cell (49, 24) inside a refectory, the colony's
// play mode with the floor tool out and the pointer over the door, and the
// clock an hour and a half past the start.
class Panel : public ::testing::Test {
 protected:
  Panel() {
    GameMap& map = *engine->game_map;
    entity_factories::placeable_props.front()->spawn(map, 49, 24);
    stdout_lines([&] { map.room_holder.add_room(RoomType::REFECTORY, map, {{49, 24}, {50, 24}}); });
    engine->calendar->advance(std::chrono::minutes(90));
    engine->set_event_handler(std::make_unique<ColonyEventHandler>(*engine));
    add_tool_buttons(*engine->ui, ColonyPanel::BUTTONS_CORNER);
    EventHandler& mode = engine->event_handler();
    mode.handle_event(sdl_events::key(SDLK_f));
    mode.handle_event(sdl_events::motion(40, 20));
    std::fill(console->tiles, console->tiles + console->elements, PAPER);
  }

  // The text of row `y` from column `x` on, up to the first blank.
  std::string text_at(int x, int y) const {
    std::string text;
    for (int column = x; column < console->w; ++column) {
      const int ch = console->tiles[y * console->w + column].ch;
      if (ch <= ' ' || ch > '~') break;
      text += static_cast<char>(ch);
    }
    return text;
  }

  std::unique_ptr<Engine> engine = make_bare_engine();
  ColonyPanel panel{*engine};
  tcod::ConsolePtr console = tcod::new_console(COLONY_CONSOLE_COLUMNS, COLONY_CONSOLE_ROWS);
};

TEST_F(Panel, ReadOutsDescribeTheWorldBesideTheMapView) {
  panel.render(*console, {58, "2x", false, 3, 9, 2});
  const auto row = [&](int y) {
    std::string text;
    for (int x = 76; x < console->w; ++x)
      text += static_cast<char>(console->tiles[y * console->w + x].ch);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  };
  EXPECT_EQ(row(12), "Tool: Build floor");
  EXPECT_EQ(row(14), "21 Mar 1190 07:30");
  EXPECT_EQ(row(16), "Pace: 2x");
  EXPECT_EQ(row(18), "Working: 3");
  EXPECT_EQ(row(19), "Idle: 9");
  EXPECT_EQ(row(20), "Jobs waiting: 2");
  EXPECT_EQ(row(29), "X:49 Y:24");
  EXPECT_EQ(row(30), "Refectory");
  EXPECT_EQ(row(31), "Door");
  EXPECT_EQ(row(36), "FPS:58");
  // The tool buttons' captions, two to a row.
  EXPECT_EQ(text_at(77, 2), "Wall");
  EXPECT_EQ(text_at(88, 5), "Prop");
  EXPECT_EQ(text_at(82, 8), "Remove");
  // The gauge, full, in the panel's lower left.
  const TCOD_ConsoleTile& gauge = console->tiles[40 * console->w + 77];
  EXPECT_EQ(gauge.bg, (TCOD_ColorRGBA{0, 255, 0, 255}));
  // Nothing of the panel lands on the map view or its frame.
  for (int y = 0; y < console->h; ++y) {
    for (int x = 0; x < ColonyPanel::LEFT; ++x) {
      ASSERT_EQ(console->tiles[y * console->w + x].ch, '.') << x << "," << y;
    }
  }
}

TEST_F(Panel, PausedShowsTheBoxAndThePaceAskedAndReached) {
  panel.render(*console, {60, "4x (1.3x)", true, 0, 12, 0});
  EXPECT_EQ(text_at(84, 26), "Paused");
  EXPECT_EQ(console->tiles[25 * console->w + 83].ch, 0x250C);  // the box's top-left corner
  EXPECT_EQ(text_at(76, 16), "Pace:");
  EXPECT_EQ(text_at(82, 16), "4x");
  EXPECT_EQ(text_at(85, 16), "(1.3x)");
}

// With the day kept: the hour beside the date, the store, what the brother
// under the pointer does and needs, the gauge at his energy once selected
// (else the mean), and the keys from the tool table and the mode.
TEST_F(Panel, TheDayShowsItsHourStoreAndTheBrotherUnderThePointer) {
  engine->day = std::make_unique<ColonyDay>();
  engine->day->food = 17;
  Actor& bede = colony_testing::add_actor(*engine->game_map, {49, 24}, "Brother Bede");
  bede.ai = std::make_unique<Brother>(&bede);
  Actor& odo = colony_testing::add_actor(*engine->game_map, {60, 30}, "Brother Odo");
  odo.ai = std::make_unique<Brother>(&odo);
  bede.animal.set_energy(20);
  odo.animal.set_energy(60);
  bede.schedule.jobs.push_back(make_duty_job(Duty::PRAY, {70, 13}, std::nullopt));
  auto& brother = static_cast<Brother&>(*bede.ai);
  brother.get_next_job();
  const auto green_cells = [&] {
    int lit = 0;
    for (int y = 38; y <= 49; ++y) {
      lit += console->tiles[y * console->w + 77].bg == TCOD_ColorRGBA{0, 255, 0, 255} ? 1 : 0;
    }
    return lit;
  };

  panel.render(*console, {60, "1x", false, 0, 2, 0});
  EXPECT_EQ(text_at(76, 15) + " " + text_at(82, 15), "Hour: Prime");
  EXPECT_EQ(text_at(82, 21), "17");
  EXPECT_EQ(text_at(76, 32) + " " + text_at(81, 32), "Pray in");
  EXPECT_EQ(text_at(76, 34) + " " + text_at(83, 34), "Hunger 100");
  EXPECT_EQ(green_cells(), UI::gauge_cells(40)) << "the mean of 20 and 60";
  EXPECT_EQ(text_at(80, 39) + " " + text_at(82, 39), "W Build");
  EXPECT_EQ(text_at(80, 43) + " " + text_at(82, 43), "X Remove");
  EXPECT_EQ(text_at(80, 44) + " " + text_at(82, 44), "M Rooms");
  EXPECT_EQ(text_at(80, 51) + " " + text_at(86, 51), "Right Cancel")
      << "the last key, on the last row";

  engine->day->selected = "Brother Bede";
  panel.render(*console, {60, "1x", false, 0, 2, 0});
  EXPECT_EQ(green_cells(), UI::gauge_cells(20));
  EXPECT_EQ(text_at(80, 37), "Energy");
  EXPECT_EQ(text_at(80, 38) + " " + text_at(88, 38), "Brother Bede");
}

}  // namespace
}  // namespace veskarod
