/*
 * Checks the two pop-up menus that turn a chosen cell or set of cells into an order for a prop or
 * a room. Some tests call ev_keydown directly and inspect the actions it returns; others install
 * the menu in the engine and use handle_event, so that the actions are carried out and the mode
 * changes. A prop order ends as a job in the queue, while a room is created at once. The last test
 * draws the menus on a console and reads back single cells.
 */
#include "interface/placement_menus.h"

#include <gtest/gtest.h>
#include <libtcod/console.h>

#include <memory>
#include <string>
#include <vector>

#include "colony/jobs.h"
#include "colony/orders.h"
#include "common/colony_fixture.h"
#include "common/sdl_events.h"
#include "interface/message_log.h"

namespace veskarod {
namespace {

using colony_testing::make_bare_engine;
using colony_testing::stdout_lines;

using sdl_events::button;
using sdl_events::key;
using sdl_events::motion;

// ev_keydown takes only the keyboard part of an event, so it is picked out of the SDL_Event union.
SDL_KeyboardEvent key_event(SDL_Keycode symbol) { return key(symbol).key; }

class PlacementMenusTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine = make_bare_engine();

  // Makes `menu` the engine's current mode, as the play mode would.
  template <typename Menu>
  Menu& open(std::unique_ptr<Menu> menu) {
    // The reference is taken before the move, which leaves the unique_ptr null. From then on the
    // engine owns the menu, and the reference is good only while the engine keeps that object.
    Menu& opened = *menu;
    engine->set_event_handler(std::move(menu));
    EXPECT_EQ(&engine->event_handler(), &opened);
    return opened;
  }
};

TEST_F(PlacementMenusTest, PropMenuCursorIsClampedAndEnterHandsOnTheCreatePropJob) {
  PropPlacer menu(*engine, {30, 40});
  EXPECT_EQ(menu.entries(), (std::vector<std::string>{"Door", "Stone Pillar"}));
  EXPECT_EQ(menu.mouse_action, MouseDesiredAction::NONE);

  // Unlike the history viewer, the cursor does not wrap: Up from 0 stays at 0, and Page Down or
  // Down from the last entry stays at 1. Each step starts where the previous one ended, which
  // leaves the cursor on 1 for the Enter below.
  const struct {
    SDL_Keycode key;
    int selection;
  } steps[] = {{SDLK_UP, 0}, {SDLK_PAGEDOWN, 1}, {SDLK_PAGEDOWN, 1},
               {SDLK_UP, 0}, {SDLK_DOWN, 1},     {SDLK_DOWN, 1}};
  for (const auto& step : steps) {
    const std::optional<ActionList> actions = menu.ev_keydown(key_event(step.key));
    ASSERT_TRUE(actions.has_value());
    // A present but empty list means that the key was dealt with and there is nothing to carry
    // out.
    EXPECT_TRUE(actions->empty());
    EXPECT_EQ(menu.selection, step.selection);
    EXPECT_FALSE(menu.shutting_down);
  }

  const std::optional<ActionList> actions = menu.ev_keydown(key_event(SDLK_RETURN));
  EXPECT_TRUE(menu.shutting_down);
  ASSERT_TRUE(actions.has_value());
  ASSERT_EQ(actions->size(), 1U);
  // This pointer borrows from the list, so actions must outlive every use of place.
  const auto* place = dynamic_cast<const PlaceOrderAction*>(actions->front().get());
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->entity, &engine->player());
  // The 1 is the cursor position, which stands for the second entry, Stone Pillar.
  EXPECT_EQ(place->order, Order::prop_at({30, 40}, 1));

  // The colony makes the order's job: worked once on the cell, its
  // completion the stone pillar there.
  const std::unique_ptr<BaseJob> made = make_order_job(*engine, place->order);
  const auto* job = dynamic_cast<const JobEffort*>(made.get());
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->name, "Create Prop");
  EXPECT_EQ(job->work, 1);
  EXPECT_EQ(job->locations, (std::vector<Point>{{30, 40}}));
  EXPECT_EQ(job->order, place->order);
  EXPECT_TRUE(job->cancelAction.is_absent());
  EXPECT_TRUE(job->startAction.is_absent());
  EXPECT_EQ(job->instantAction, nullptr);
  ASSERT_EQ(std::as_const(*made).completionAction.actions().size(), 1U);
  // The same order makes a second job, because the first is only inspected. Completing this one
  // shows that the stored action really puts the pillar on the cell.
  std::unique_ptr<BaseJob> writable = make_order_job(*engine, place->order);
  stdout_lines([&] { writable->complete(); });
  const auto here = std::as_const(*engine->game_map).get_entities_at_location(30, 40);
  ASSERT_EQ(here.size(), 1U);
  EXPECT_EQ(here.front()->name, entity_factories::stone_pillar.name);
}

TEST_F(PlacementMenusTest, RoomMenuCursorIsClampedAndEnterCreatesTheChosenRoom) {
  const std::vector<Point> tiles{{5, 5}, {5, 6}};
  RoomPlacer menu(*engine, tiles);
  EXPECT_EQ(menu.entries(), (std::vector<std::string>{"Quire", "Chapter House", "Refectory",
                                                      "Cellarium", "Dormitory", "Farm"}));
  // Page Down from 0 reaches 5, the last of the six entries, and Page Up brings the cursor back to
  // 0. Two Downs then lead to index 2, the Refectory, which Enter orders below.
  menu.ev_keydown(key_event(SDLK_PAGEDOWN));
  EXPECT_EQ(menu.selection, 5);
  menu.ev_keydown(key_event(SDLK_PAGEUP));
  EXPECT_EQ(menu.selection, 0);
  menu.ev_keydown(key_event(SDLK_DOWN));
  menu.ev_keydown(key_event(SDLK_DOWN));

  const std::optional<ActionList> actions = menu.ev_keydown(key_event(SDLK_RETURN));
  ASSERT_TRUE(actions.has_value());
  ASSERT_EQ(actions->size(), 1U);
  const auto* place = dynamic_cast<const PlaceOrderAction*>(actions->front().get());
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->order, Order::room_of(RoomType::REFECTORY, tiles));
  EXPECT_TRUE(menu.shutting_down);
}

TEST_F(PlacementMenusTest, OtherKeysCloseWithoutCreatingAnything) {
  // Keypad Enter does not count as Enter, and Home, a cursor key in the history viewer, closes
  // these menus like any other key.
  for (const SDL_Keycode other : {SDLK_ESCAPE, SDLK_KP_ENTER, SDLK_a, SDLK_HOME}) {
    // New menus for each key, since shutting_down would still be set from the key before.
    PropPlacer props(*engine, {1, 1});
    RoomPlacer rooms(*engine, {{1, 1}});
    // The list type is spelled out because the two addresses have different types and none could
    // be deduced.
    for (PlacementMenu* menu : std::initializer_list<PlacementMenu*>{&props, &rooms}) {
      const std::optional<ActionList> actions = menu->ev_keydown(key_event(other));
      ASSERT_TRUE(actions.has_value());
      EXPECT_TRUE(actions->empty()) << SDL_GetKeyName(other);
      EXPECT_TRUE(menu->shutting_down);
    }
  }
}

TEST_F(PlacementMenusTest, EnterQueuesTheJobAndHandsOverToThePlayMode) {
  PropPlacer& menu = open(std::make_unique<PropPlacer>(*engine, Point{12, 13}));
  menu.handle_event(key(SDLK_DOWN));
  EXPECT_EQ(&engine->event_handler(), &menu) << "a cursor key keeps the menu open";

  menu.handle_event(key(SDLK_RETURN));
  ASSERT_EQ(engine->jobs->queue.size(), 1U);
  EventHandler& next = engine->event_handler();
  // The cast to the base type lets the addresses of two different handler classes be compared.
  EXPECT_NE(&next, static_cast<EventHandler*>(&menu));
  EXPECT_NE(dynamic_cast<MainGameEventHandler*>(&next), nullptr);
  // The play mode comes back without a tool, so the next click does not place anything.
  EXPECT_EQ(next.mouse_action, MouseDesiredAction::NONE);
  // Popping removes the job, so this comes after the size check.
  EXPECT_EQ(engine->jobs->queue.try_pop().value()->name, "Create Prop");
}

// The rest of a batch still goes to the menu: a second Enter orders again,
// which the colony refuses for a prop whose cell already waits for one, and
// takes for a room.
TEST_F(PlacementMenusTest, TwoEntersInOneBatchOrderTwice) {
  PropPlacer& props = open(std::make_unique<PropPlacer>(*engine, Point{12, 13}));
  props.handle_event(key(SDLK_RETURN));
  // After the first Enter the engine's current mode is already the play mode, but the menu object
  // must still be alive to take this call.
  props.handle_event(key(SDLK_RETURN));
  EXPECT_EQ(engine->jobs->queue.size(), 1U);
  ASSERT_FALSE(engine->message_log->messages.empty());
  // The cursor was never moved, so both orders are for entry 0, the Door. The refusal appears as a
  // message and the queue stays at one job.
  EXPECT_EQ(engine->message_log->messages.back().plain_text, "Cannot build a Door at (12, 13)");

  RoomPlacer& rooms = open(
      std::make_unique<RoomPlacer>(*engine, std::vector<Point>{{3, 3}, {4, 3}, {3, 4}, {4, 4}}));
  const std::vector<std::string> lines = stdout_lines([&] {
    rooms.handle_event(key(SDLK_RETURN));
    rooms.handle_event(key(SDLK_RETURN));
  });
  EXPECT_EQ(lines, (std::vector<std::string>{"Created a new Quire", "Created a new Quire"}));
  // Rooms do not pass through the queue: both exist as soon as the keys are handled, on the same
  // four cells.
  EXPECT_EQ(engine->game_map->rooms().size(), 2U);
}

TEST_F(PlacementMenusTest, PointerMotionIsTrackedAndButtonsIgnored) {
  PropPlacer& menu = open(std::make_unique<PropPlacer>(*engine, Point{12, 13}));
  menu.handle_event(motion(40, 20));
  EXPECT_EQ(engine->mouse_location, (Point{40, 20}));
  // The menu tracks the pointer as the play mode does, with the map cell at the console cell plus
  // (9, 4).
  EXPECT_EQ(engine->map_mouse_location, (Point{49, 24}));
  menu.handle_event(button(SDL_MOUSEBUTTONDOWN, 40, 20));
  EXPECT_EQ(&engine->event_handler(), &menu);
  EXPECT_FALSE(menu.shutting_down);
}

// A copy of one console cell, so it keeps its values when the console is drawn on again.
struct Cell {
  int ch;
  TCOD_ColorRGBA fg;
  TCOD_ColorRGBA bg;
};

Cell cell_at(const TCOD_Console& console, int x, int y) {
  const TCOD_ConsoleTile& tile = console.tiles[y * console.w + x];
  return {tile.ch, tile.fg, tile.bg};
}

// Turns cell codes into plain characters, so it suits ASCII text only. Frame pieces such as 0x2500
// do not fit in a char and are checked through cell_at.
std::string row_text(const TCOD_Console& console, int x, int y, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    text += static_cast<char>(cell_at(console, x + i, y).ch);
  }
  return text;
}

TEST_F(PlacementMenusTest, MenusAreDrawnFramedAndCentredOverThePicture) {
  const tcod::ConsolePtr console = tcod::new_console(75, 52);
  PropPlacer menu(*engine, {1, 1});
  // Set before drawing, so that the marked row is not the one a new menu starts on.
  menu.selection = 1;
  menu.on_render(*console);

  // The window's corners at (29, 19) and (44, 33); the title on its top edge.
  EXPECT_EQ(cell_at(*console, 29, 19).ch, 0x250C);
  EXPECT_EQ(cell_at(*console, 44, 19).ch, 0x2510);
  EXPECT_EQ(cell_at(*console, 29, 33).ch, 0x2514);
  EXPECT_EQ(cell_at(*console, 44, 33).ch, 0x2518);
  EXPECT_EQ(cell_at(*console, 30, 19).ch, 0x2500);
  // The title's ten letters fill columns 32 to 41, between end pieces at 31 and 42. With those it
  // is 12 wide, which leaves two cells of the 16 on either side.
  EXPECT_EQ(cell_at(*console, 31, 19).ch, 0x2524);
  EXPECT_EQ(row_text(*console, 32, 19, 10), "Place Prop");
  EXPECT_EQ(cell_at(*console, 42, 19).ch, 0x251C);
  EXPECT_EQ(cell_at(*console, 43, 19).ch, 0x2500);

  EXPECT_EQ(row_text(*console, 31, 21, 4), "Door");
  // Entry i stands on row 21 + i, so index 1 is on row 22 and Farm, index 5 in the room menu, on
  // row 26.
  EXPECT_EQ(row_text(*console, 31, 22, 12), "Stone Pillar");
  const Cell door = cell_at(*console, 31, 21);
  const Cell pillar = cell_at(*console, 31, 22);
  EXPECT_EQ(door.fg, (TCOD_ColorRGBA{255, 255, 255, 255}));
  // The chosen entry is told apart by its red letters alone; its background stays black like the
  // rest.
  EXPECT_EQ(pillar.fg, (TCOD_ColorRGBA{255, 0, 0, 255}));
  EXPECT_EQ(pillar.bg, (TCOD_ColorRGBA{0, 0, 0, 255}));
  EXPECT_EQ(cell_at(*console, 30, 21).ch, ' ');
  EXPECT_EQ(cell_at(*console, 30, 32).bg, (TCOD_ColorRGBA{0, 0, 0, 255}));

  // On a program's wider console, the colony's, still over the picture.
  const tcod::ConsolePtr wide = tcod::new_console(99, 52);
  menu.on_render(*wide);
  // The place is worked out from the 75-column picture, not from the console. Centred on 99
  // columns, the window would start near column 41 instead of 29.
  EXPECT_EQ(cell_at(*wide, 29, 19).ch, 0x250C);
  EXPECT_EQ(cell_at(*wide, 44, 33).ch, 0x2518);

  // Drawing does not need any tiles, so an empty list will do.
  RoomPlacer rooms(*engine, {});
  // Drawn over the prop menu on the same console, so the new title and entries must replace the
  // old ones.
  rooms.on_render(*console);
  EXPECT_EQ(row_text(*console, 32, 19, 10), "Place Room");
  EXPECT_EQ(row_text(*console, 31, 26, 4), "Farm");
  EXPECT_EQ(cell_at(*console, 31, 21).fg, (TCOD_ColorRGBA{255, 0, 0, 255}));
  EXPECT_EQ(cell_at(*console, 31, 26).fg, (TCOD_ColorRGBA{255, 255, 255, 255}));
}

}  // namespace
}  // namespace veskarod
