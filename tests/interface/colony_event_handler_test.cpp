#include "interface/colony_event_handler.h"

#include <gtest/gtest.h>
#include <libtcod/console.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "colony/ai.h"
#include "colony/day.h"
#include "colony/jobs.h"
#include "colony/turn_pace.h"
#include "common/colony_fixture.h"
#include "common/sdl_events.h"
#include "interface/colony_panel.h"
#include "interface/colony_tools.h"
#include "interface/message_log.h"
#include "interface/placement_menus.h"
#include "interface/tool_buttons.h"
#include "interface/ui.h"
#include "world/entity_factories.h"
#include "world/room_holder.h"

namespace veskarod {
namespace {

using colony_testing::make_bare_colony;
using colony_testing::stdout_lines;
using sdl_events::button;
using sdl_events::key;
using sdl_events::motion;

using Tool = MouseDesiredAction;

// With the view at its start, console cell (x, y) shows map cell (x + 9, y + 4).
Point map_cell(Point console_cell) { return {console_cell.x + 9, console_cell.y + 4}; }

// The colony's play mode on a bare colony, whose map is open floor but for
// the cells a test makes unwalkable, where no order can go.
class ColonyMode : public ::testing::Test {
 protected:
  ColonyMode() { mode = &dynamic_cast<ColonyEventHandler&>(engine->event_handler()); }

  // Makes the map cell unwalkable ground, which takes no order.
  void refuse(Point map_at) { engine->game_map->tile(map_at.x, map_at.y).walkable = false; }

  // The cells of the orders of `kind` waiting in the queue, in order.
  std::vector<Point> ordered(OrderKind kind) const {
    std::vector<Point> cells;
    std::as_const(*engine->jobs).queue.for_each([&](const std::unique_ptr<BaseJob>& job) {
      if (job->order && job->order->kind == kind) {
        cells.push_back(job->order->cells.front());
      }
    });
    return cells;
  }

  bool logged(const std::string& text) const {
    const auto& messages = engine->message_log->messages;
    return std::any_of(messages.begin(), messages.end(),
                       [&](const auto& m) { return m.plain_text == text; });
  }

  // Plays a batch of events on the mode current when it starts, as the frame
  // loop does.
  void batch(const std::vector<SDL_Event>& events) {
    EventHandler& current = engine->event_handler();
    for (const SDL_Event& event : events) {
      if (engine->quit_requested()) return;
      current.handle_event(event);
    }
  }

  void drag(Point from, Point to) {
    batch({motion(from.x, from.y), button(SDL_MOUSEBUTTONDOWN, from.x, from.y), motion(to.x, to.y),
           button(SDL_MOUSEBUTTONUP, to.x, to.y)});
  }

  const Highlight& highlight() const { return engine->ui->highlight; }

  std::unique_ptr<Engine> engine = make_bare_colony();
  ColonyEventHandler* mode = nullptr;
};

TEST_F(ColonyMode, ToolKeysToggleAndEscapePutsTheToolAwayBeforeItQuits) {
  batch({motion(20, 20)});
  const struct {
    SDL_Event key;
    Tool tool;
  } steps[] = {
      {key(SDLK_w), Tool::BUILD_WALL},
      {key(SDLK_w), Tool::NONE},
      {key(SDLK_f), Tool::BUILD_FLOOR},
      {key(SDLK_r), Tool::PLACE_ROOM},
      {key(SDLK_p, KMOD_SHIFT), Tool::PLACE_PROP},
      {key(SDLK_p), Tool::NONE},
      {key(SDLK_f), Tool::BUILD_FLOOR},
      {key(SDLK_ESCAPE), Tool::NONE},
  };
  for (const auto& step : steps) {
    batch({step.key});
    EXPECT_EQ(mode->mouse_action, step.tool);
    // The pointer's cell is marked as soon as a tool is out, and only then.
    EXPECT_EQ(highlight().tiles.size(), step.tool == Tool::NONE ? 0u : 1u);
  }
  EXPECT_FALSE(engine->quit_requested());
  batch({key(SDLK_ESCAPE)});
  EXPECT_TRUE(engine->quit_requested());
}

TEST_F(ColonyMode, PaceKeysReachTheEnginesPaceAndTheGamesKeysStillWork) {
  const struct {
    SDL_Event key;
    std::string label;
  } steps[] = {
      {key(SDLK_SPACE), "Paused"}, {key(SDLK_PLUS), "Paused"},
      {key(SDLK_SPACE), "2x"},     {key(SDLK_EQUALS, KMOD_SHIFT), "4x"},
      {key(SDLK_KP_PLUS), "8x"},   {key(SDLK_PLUS), "8x"},
      {key(SDLK_MINUS), "4x"},     {key(SDLK_KP_MINUS), "2x"},
      {key(SDLK_RIGHT), "2x"},
  };
  for (const auto& step : steps) {
    batch({step.key});
    EXPECT_EQ(engine->pace->label(), step.label);
  }
  EXPECT_EQ(engine->player().x, 49);
  batch({key(SDLK_v)});
  EXPECT_NE(dynamic_cast<HistoryViewer*>(&engine->event_handler()), nullptr);
}

struct OrderCase {
  const char* name;
  SDL_Keycode tool_key;
  Point drag_to;
  std::vector<Point> selection;  // console cells, in order
  Point refused;                 // a console cell of the selection
  bool walls;
};

class Orders : public ColonyMode, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(Orders, ReleaseOrdersExactlyTheGreenCells) {
  const OrderCase& c = GetParam();
  refuse(map_cell(c.refused));
  batch({key(c.tool_key), motion(10, 10), button(SDL_MOUSEBUTTONDOWN, 10, 10),
         motion(c.drag_to.x, c.drag_to.y)});
  ASSERT_EQ(highlight().tiles.size(), c.selection.size());
  std::vector<Point> expected;
  for (std::size_t i = 0; i < c.selection.size(); ++i) {
    const bool green = c.selection[i] != c.refused;
    EXPECT_EQ(highlight().tiles[i], std::make_pair(c.selection[i], green ? GREEN : RED));
    if (green) expected.push_back(map_cell(c.selection[i]));
  }
  // The marks are drawn on the view.
  const tcod::ConsolePtr console = tcod::new_console(COLONY_CONSOLE_COLUMNS, COLONY_CONSOLE_ROWS);
  mode->on_render(*console);
  const auto bg = [&](Point cell) {
    const TCOD_ColorRGBA rgb = console->tiles[cell.y * console->w + cell.x].bg;
    return Colour{rgb.r, rgb.g, rgb.b};
  };
  for (const Point cell : c.selection) {
    EXPECT_EQ(bg(cell), cell == c.refused ? RED : GREEN);
  }

  batch({button(SDL_MOUSEBUTTONUP, c.drag_to.x, c.drag_to.y)});
  EXPECT_EQ(ordered(c.walls ? OrderKind::WALL : OrderKind::FLOOR), expected);
  EXPECT_TRUE(ordered(c.walls ? OrderKind::FLOOR : OrderKind::WALL).empty());
  // After the release only the pointer's cell is marked.
  EXPECT_EQ(highlight().tiles.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, Orders,
    ::testing::Values(OrderCase{"WallLine",
                                SDLK_w,
                                {14, 11},
                                {{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}},
                                {12, 10},
                                true},
                      OrderCase{"FloorBox",
                                SDLK_f,
                                {11, 12},
                                {{10, 10}, {10, 11}, {10, 12}, {11, 10}, {11, 11}, {11, 12}},
                                {11, 11},
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColonyMode, RoomBoxOpensTheRoomMenuAndEnterCreatesTheRoom) {
  batch({key(SDLK_r)});
  drag({10, 10}, {11, 11});
  auto* menu = dynamic_cast<RoomPlacer*>(&engine->event_handler());
  ASSERT_NE(menu, nullptr);
  const std::vector<Point> cells{{19, 14}, {19, 15}, {20, 14}, {20, 15}};
  EXPECT_EQ(menu->room_tiles, cells);
  EXPECT_EQ(stdout_lines([&] { batch({key(SDLK_RETURN)}); }),
            (std::vector<std::string>{"Created a new Quire"}));
  ASSERT_EQ(engine->game_map->rooms().size(), 1u);
  EXPECT_EQ(engine->game_map->rooms()[0]->tiles, cells);

  // The play mode comes back with the room tool still in hand, no longer
  // dragging, its mark on the pointer's cell.
  EXPECT_EQ(&engine->event_handler(), mode);
  EXPECT_EQ(mode->mouse_action, Tool::PLACE_ROOM);
  EXPECT_FALSE(mode->is_mouse_down);
  EXPECT_EQ(highlight().tiles.size(), 1u);
}

TEST_F(ColonyMode, ARoomBoxOverAWallIsRefusedSayingWhy) {
  refuse(map_cell({11, 10}));
  batch({key(SDLK_r)});
  drag({10, 10}, {11, 11});
  EXPECT_EQ(&engine->event_handler(), mode) << "no menu for a room that cannot go there";
  EXPECT_TRUE(logged("Cannot place a room: (20, 14) is not open ground"));
  EXPECT_TRUE(engine->game_map->rooms().empty());
}

// Three cells make no room: the drag shows them red, as the colony answers,
// and the release says why.
TEST_F(ColonyMode, ARoomBoxOfFewerThanFourCellsIsMarkedRedAndRefused) {
  batch({key(SDLK_r), motion(10, 10), button(SDL_MOUSEBUTTONDOWN, 10, 10), motion(12, 10)});
  ASSERT_EQ(highlight().tiles.size(), 3u);
  for (const auto& [cell, colour] : highlight().tiles) {
    EXPECT_EQ(colour, RED) << cell.x << "," << cell.y;
  }
  batch({button(SDL_MOUSEBUTTONUP, 12, 10)});
  EXPECT_EQ(&engine->event_handler(), mode);
  EXPECT_TRUE(logged("Cannot place a room: a room needs at least 4 cells"));
  EXPECT_TRUE(engine->game_map->rooms().empty());
}

// With no tool out, a left press selects the brother on the cell, and a
// press where none stands lets him go; M hides and shows the rooms.
TEST_F(ColonyMode, APressWithNoToolSelectsABrotherAndMTogglesTheRooms) {
  engine->day = std::make_unique<ColonyDay>();
  Actor& brother = colony_testing::add_actor(*engine->game_map, map_cell({30, 20}), "Brother Bede");
  brother.ai = std::make_unique<Brother>(&brother);
  batch({motion(30, 20), button(SDL_MOUSEBUTTONDOWN, 30, 20), button(SDL_MOUSEBUTTONUP, 30, 20)});
  EXPECT_EQ(engine->day->selected, "Brother Bede");
  batch({key(SDLK_w), motion(31, 20), button(SDL_MOUSEBUTTONDOWN, 31, 20),
         button(SDL_MOUSEBUTTONUP, 31, 20), key(SDLK_w)});
  EXPECT_EQ(engine->day->selected, "Brother Bede") << "a press with a tool out orders work";
  batch({motion(32, 20), button(SDL_MOUSEBUTTONDOWN, 32, 20), button(SDL_MOUSEBUTTONUP, 32, 20)});
  EXPECT_EQ(engine->day->selected, std::nullopt);

  EXPECT_TRUE(mode->rooms_shown);
  batch({key(SDLK_m)});
  EXPECT_FALSE(mode->rooms_shown);
  batch({key(SDLK_m)});
  EXPECT_TRUE(mode->rooms_shown);
}

TEST_F(ColonyMode, ThePropMenuOpensOnlyWhereAPropCanGoAndEnterOrdersIt) {
  refuse(map_cell({40, 21}));
  batch({key(SDLK_p), motion(40, 21), button(SDL_MOUSEBUTTONDOWN, 40, 21),
         button(SDL_MOUSEBUTTONUP, 40, 21)});
  EXPECT_EQ(&engine->event_handler(), mode);
  EXPECT_TRUE(logged("Cannot place a prop at (49, 25)"));

  batch({motion(40, 20), button(SDL_MOUSEBUTTONDOWN, 40, 20)});
  ASSERT_NE(dynamic_cast<PropPlacer*>(&engine->event_handler()), nullptr);
  batch({key(SDLK_DOWN), key(SDLK_RETURN)});
  EXPECT_EQ(ordered(OrderKind::PROP), (std::vector<Point>{{49, 24}}));
  EXPECT_EQ(&engine->event_handler(), mode) << "the prop tool is still in hand";
  EXPECT_EQ(mode->mouse_action, Tool::PLACE_PROP);
}

// Every tool's marks are the colony's own answer for the cell: green where
// its order can go, red where not. Only a built floor can be removed, and a
// room can go on it as on open ground.
TEST_F(ColonyMode, EveryToolsMarkIsTheColonysAnswer) {
  refuse(map_cell({12, 12}));
  complete_order(*engine, Order::floor(map_cell({14, 14})));
  for (const ColonyTool& row : COLONY_TOOLS) {
    SCOPED_TRACE(std::string(row.name));
    batch({key(row.key)});
    for (const Point at : {Point{10, 10}, Point{12, 12}, Point{14, 14}}) {
      batch({motion(at.x, at.y)});
      ASSERT_EQ(highlight().tiles.size(), 1u);
      const bool can = can_take(*engine->game_map, row.order, map_cell(at));
      EXPECT_EQ(highlight().tiles.front().second, can ? GREEN : RED);
      const bool expected = row.order == OrderKind::REMOVE ? at == Point{14, 14}
                            : row.order == OrderKind::ROOM ? at != Point{12, 12}
                                                           : at == Point{10, 10};
      EXPECT_EQ(can, expected) << at.x << "," << at.y;
    }
    batch({key(row.key)});
  }
}

TEST_F(ColonyMode, PropPressOpensThePropMenuWhereTheButtonWentDown) {
  batch({key(SDLK_p), button(SDL_MOUSEBUTTONDOWN, 40, 20)});
  auto* menu = dynamic_cast<PropPlacer*>(&engine->event_handler());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->position, (Point{49, 24}));
}

TEST_F(ColonyMode, PropCellsAreGreenWhereNothingStandsAndRoomCellsWhereverWalkable) {
  GameMap& map = *engine->game_map;
  entity_factories::placeable_props.front()->spawn(map, 20, 15);
  colony_testing::add_actor(map, {22, 16});
  stdout_lines([&] {
    map.room_holder.add_room(RoomType::FARM, map, {{21, 17}})
        .spawn_entity(*entity_factories::placeable_props.back(), 21, 17);
  });
  const auto expect_colours_of_the_map = [&](bool prop) {
    int red = 0;
    for (const auto& [cell, colour] : highlight().tiles) {
      const Point at = map_cell(cell);
      EXPECT_EQ(colour, !prop || map.can_place_prop_in_tile(at.x, at.y) ? GREEN : RED)
          << at.x << "," << at.y;
      red += colour == RED ? 1 : 0;
    }
    return red;
  };
  // A box over the three occupied cells (the prop, the actor, the room's
  // prop): a room may take them all.
  batch({key(SDLK_r), motion(10, 10), button(SDL_MOUSEBUTTONDOWN, 10, 10), motion(14, 14)});
  EXPECT_EQ(highlight().tiles.size(), 25u);
  EXPECT_EQ(expect_colours_of_the_map(false), 0);
  // The prop tool marks the one cell under the pointer.
  batch({button(SDL_MOUSEBUTTONUP, 14, 14)});
  batch({key(SDLK_ESCAPE)});
  batch({key(SDLK_p), motion(11, 11)});
  EXPECT_EQ(expect_colours_of_the_map(true), 1);
  batch({motion(12, 11)});
  EXPECT_EQ(expect_colours_of_the_map(true), 0);
  EXPECT_EQ(highlight().tiles.size(), 1u);
}

// A wall going up, or an order's marker, under a pointer that does not move:
// the next picture shows the cell as it is now, for the hover marker and for
// a drag alike.
TEST_F(ColonyMode, MarksAreColouredAsTheWorldStandsAtEachPicture) {
  const tcod::ConsolePtr console = tcod::new_console(COLONY_CONSOLE_COLUMNS, COLONY_CONSOLE_ROWS);
  const auto drawn = [&](Point cell) {
    mode->on_render(*console);
    const TCOD_ColorRGBA rgb = console->tiles[cell.y * console->w + cell.x].bg;
    return Colour{rgb.r, rgb.g, rgb.b};
  };
  batch({key(SDLK_w), motion(10, 10)});
  EXPECT_EQ(drawn({10, 10}), GREEN);
  refuse(map_cell({10, 10}));
  EXPECT_EQ(drawn({10, 10}), RED);

  batch({button(SDL_MOUSEBUTTONDOWN, 10, 12), motion(10, 14)});
  EXPECT_EQ(drawn({10, 13}), GREEN);
  refuse(map_cell({10, 13}));
  EXPECT_EQ(drawn({10, 13}), RED);
  EXPECT_EQ(drawn({10, 14}), GREEN);
  EXPECT_EQ(highlight().tiles.size(), 3u) << "the selection itself is the same";
}

TEST_F(ColonyMode, ToolButtonsChooseTheToolAndNeverPressTheMap) {
  add_tool_buttons(*engine->ui, ColonyPanel::BUTTONS_CORNER);
  const struct {
    Point at;
    Tool tool;
  } clicks[] = {
      {{80, 3}, Tool::BUILD_WALL}, {{86, 2}, Tool::NONE},       {{87, 1}, Tool::BUILD_FLOOR},
      {{76, 6}, Tool::PLACE_ROOM}, {{97, 4}, Tool::PLACE_PROP}, {{90, 5}, Tool::NONE},
      {{90, 5}, Tool::PLACE_PROP}, {{98, 5}, Tool::PLACE_PROP}, {{80, 8}, Tool::REMOVE},
      {{96, 9}, Tool::NONE},       {{97, 7}, Tool::REMOVE},     {{98, 8}, Tool::REMOVE},
      {{80, 10}, Tool::REMOVE}};
  for (const auto& click : clicks) {
    batch({motion(click.at.x, click.at.y), button(SDL_MOUSEBUTTONDOWN, click.at.x, click.at.y),
           button(SDL_MOUSEBUTTONUP, click.at.x, click.at.y)});
    ASSERT_EQ(&engine->event_handler(), mode) << "a click on the panel opened a menu";
    EXPECT_EQ(mode->mouse_action, click.tool) << click.at.x << "," << click.at.y;
    EXPECT_FALSE(mode->is_mouse_down);
    EXPECT_TRUE(highlight().tiles.empty());
    EXPECT_EQ(engine->map_mouse_location, (Point{0, 0}));
  }
  // The button under the pointer shows it.
  batch({motion(80, 5)});
  for (const auto& element : engine->ui->elements) {
    const auto& tool_button = dynamic_cast<const ToolButton&>(*element);
    EXPECT_EQ(tool_button.mouseover, tool_button.tool == Tool::PLACE_ROOM);
  }
  EXPECT_EQ(engine->jobs->queue.size(), 0u);
}

// The right button takes orders back, whatever tool is out: a click on one
// cell, a drag over a box marked green where an order waits; it never orders
// anything, and the middle button does nothing.
TEST_F(ColonyMode, TheRightButtonTakesOrdersBackAndOnlyTheLeftOrders) {
  const auto right = [](Uint32 type, Point at) {
    SDL_Event event = button(type, at.x, at.y);
    event.button.button = SDL_BUTTON_RIGHT;
    return event;
  };
  batch({key(SDLK_w)});
  drag({10, 10}, {10, 14});
  ASSERT_EQ(ordered(OrderKind::WALL).size(), 5U);

  SDL_Event middle = button(SDL_MOUSEBUTTONDOWN, 20, 20);
  middle.button.button = SDL_BUTTON_MIDDLE;
  batch({motion(20, 20), middle});
  EXPECT_FALSE(mode->is_mouse_down) << "the middle button is no press";

  batch({motion(10, 10), right(SDL_MOUSEBUTTONDOWN, {10, 10}), right(SDL_MOUSEBUTTONUP, {10, 10})});
  EXPECT_EQ(ordered(OrderKind::WALL).size(), 4U) << "no wall ordered, one taken back";
  EXPECT_TRUE(logged("Cancelled Build Wall at (19, 14)"));

  // A box from (9, 12) to (11, 13): two of its six cells wait for a wall.
  batch({motion(9, 12), right(SDL_MOUSEBUTTONDOWN, {9, 12}), motion(11, 13)});
  ASSERT_EQ(highlight().tiles.size(), 6U);
  int green = 0;
  for (const auto& [cell, colour] : highlight().tiles) {
    EXPECT_EQ(colour == GREEN, cell.x == 10) << cell.x << "," << cell.y;
    green += colour == GREEN ? 1 : 0;
  }
  EXPECT_EQ(green, 2);
  // A left press while the right drag goes on is passed over.
  batch({button(SDL_MOUSEBUTTONDOWN, 11, 13), button(SDL_MOUSEBUTTONUP, 11, 13)});
  EXPECT_TRUE(mode->is_mouse_down);
  batch({right(SDL_MOUSEBUTTONUP, {11, 13})});
  EXPECT_EQ(ordered(OrderKind::WALL), (std::vector<Point>{map_cell({10, 11}), map_cell({10, 14})}));
  EXPECT_EQ(mode->mouse_action, Tool::BUILD_WALL) << "the tool stays in hand";
  ASSERT_EQ(highlight().tiles.size(), 1U) << "back to the hover mark";

  batch({key(SDLK_w), motion(40, 40), right(SDL_MOUSEBUTTONDOWN, {40, 40}),
         right(SDL_MOUSEBUTTONUP, {40, 40})});
  EXPECT_TRUE(logged("Nothing to cancel there")) << "with no tool out too";
  EXPECT_EQ(ordered(OrderKind::WALL).size(), 2U);
}

// The Remove tool's box orders every built cell in it taken down, and takes
// away at once a room the player placed that it covers whole.
TEST_F(ColonyMode, TheRemoveToolOrdersBuiltCellsDownAndTakesPlacedRoomsAway) {
  complete_order(*engine, Order::floor(map_cell({10, 10})));
  complete_order(*engine, Order::wall(map_cell({11, 11})));
  ASSERT_FALSE(place_order(
      *engine, Order::room_of(RoomType::QUIRE, {map_cell({13, 10}), map_cell({14, 10}),
                                                map_cell({13, 11}), map_cell({14, 11})})));
  batch({key(SDLK_x), motion(10, 10), button(SDL_MOUSEBUTTONDOWN, 10, 10), motion(14, 11)});
  for (const auto& [cell, colour] : highlight().tiles) {
    const bool built = cell == Point{10, 10} || cell == Point{11, 11} || cell.x >= 13;
    EXPECT_EQ(colour, built ? GREEN : RED) << cell.x << "," << cell.y;
  }
  batch({button(SDL_MOUSEBUTTONUP, 14, 11)});
  EXPECT_EQ(ordered(OrderKind::REMOVE),
            (std::vector<Point>{map_cell({10, 10}), map_cell({11, 11})}));
  EXPECT_EQ(engine->game_map->get_room(RoomType::QUIRE), nullptr);
  EXPECT_TRUE(logged("Removed the Quire"));
}

class Margins : public ColonyMode, public ::testing::WithParamInterface<SDL_Keycode> {};

// Presses, drags and releases in the black margin of a maximised window, whose
// cells lie off the console on every side, mark nothing off the view, draw
// nothing off the console and order nothing that did not begin on the map.
TEST_P(Margins, PressesOffTheConsoleAreHarmless) {
  add_tool_buttons(*engine->ui, ColonyPanel::BUTTONS_CORNER);
  const tcod::ConsolePtr console = tcod::new_console(COLONY_CONSOLE_COLUMNS, COLONY_CONSOLE_ROWS);
  const std::vector<SDL_Event> events{key(GetParam()),
                                      button(SDL_MOUSEBUTTONDOWN, -4, 20),
                                      motion(20, 20),
                                      motion(30, 30),
                                      button(SDL_MOUSEBUTTONUP, -4, 25),
                                      button(SDL_MOUSEBUTTONDOWN, 30, -3),
                                      motion(5, 5),
                                      button(SDL_MOUSEBUTTONUP, 130, 70),
                                      button(SDL_MOUSEBUTTONDOWN, 140, 30),
                                      motion(40, 40),
                                      button(SDL_MOUSEBUTTONUP, 40, 40),
                                      button(SDL_MOUSEBUTTONDOWN, 50, 80),
                                      button(SDL_MOUSEBUTTONUP, -1000, -1000)};
  for (const SDL_Event& event : events) {
    batch({event});
    ASSERT_EQ(&engine->event_handler(), mode) << "a press off the map opened a menu";
    for (const auto& [cell, colour] : highlight().tiles) {
      EXPECT_TRUE(1 <= cell.x && cell.x <= 73 && 1 <= cell.y && cell.y <= 50)
          << cell.x << "," << cell.y;
    }
    mode->on_render(*console);
  }
  EXPECT_FALSE(mode->is_mouse_down);
  EXPECT_EQ(engine->jobs->queue.size(), 0u);

  // Marks off the view, as another mode might leave them, are not drawn: not
  // off the console, nor on the panel.
  engine->ui->highlight.add_tile({-3, 60}, RED);
  engine->ui->highlight.add_tile({80, 20}, RED);
  mode->on_render(*console);
  EXPECT_EQ(console->tiles[20 * console->w + 80].bg, (TCOD_ColorRGBA{0, 0, 0, 255}));

  // A drag begun on the map and let go in the margin orders what it marked.
  batch({motion(30, 30), button(SDL_MOUSEBUTTONDOWN, 30, 30), motion(30, 31), motion(200, 31),
         button(SDL_MOUSEBUTTONUP, 200, 31)});
  mode->on_render(*console);
  const std::vector<Point> marked{{39, 34}, {39, 35}};
  EXPECT_EQ(ordered(OrderKind::WALL), GetParam() == SDLK_w ? marked : std::vector<Point>{});
  EXPECT_EQ(ordered(OrderKind::FLOOR), GetParam() == SDLK_f ? marked : std::vector<Point>{});
}

INSTANTIATE_TEST_SUITE_P(EveryTool, Margins,
                         ::testing::Values(SDLK_w, SDLK_f, SDLK_r, SDLK_p, SDLK_x));

}  // namespace
}  // namespace veskarod
