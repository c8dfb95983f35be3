/*
 * Feeds made-up SDL events to the input modes and checks what they change: the player's position,
 * the pointer, the drag selection, the history cursor and the quit request. Events reach a mode
 * either through the engine, in batches that stay with one handler, or by a direct call on a
 * handler the test holds. Pointer positions come in two kinds, console cells and map cells, and at
 * the start a map cell is the console cell plus (9, 4). The last tests need no events and check
 * how the message log stacks, wraps and draws its entries.
 */
#include "interface/input_handlers.h"

#include <gtest/gtest.h>
#include <libtcod/console.h>

#include "common/sdl_events.h"
#include "common/world_fixture.h"
#include "interface/message_log.h"
#include "interface/ui.h"

namespace veskarod {
namespace {

using sdl_events::button;
using sdl_events::key;
using sdl_events::motion;

// Plays a batch of events on the mode that is current when the batch starts,
// as the frame loop does.
class PlayMode : public ::testing::Test {
 protected:
  // gtest builds a fresh fixture for each test, and the engine member exists before SetUp runs, so
  // no test sees another's moves.
  void SetUp() override { testing::flatten(*engine->game_map); }

  void batch(const std::vector<SDL_Event>& events) {
    // The handler is looked up once per batch. When an event switches the mode, the remaining
    // events still go to the old handler, so that object must stay alive until the batch ends.
    EventHandler& mode = engine->event_handler();
    for (const SDL_Event& event : events) {
      // Checked before each event, so nothing that follows a quit request in the batch is
      // delivered.
      if (engine->quit_requested()) return;
      mode.handle_event(event);
    }
  }

  Point player_at() const { return {engine->player().x, engine->player().y}; }

  std::unique_ptr<Engine> engine = testing::make_engine();
};

TEST_F(PlayMode, ArrowsWalkAndKeysMatchBySymbolWithAnyModifier) {
  // From (48, 35) the arrows give 48 + 2 - 1 = 49 across and 35 + 1 - 1 = 35 down; Shift on the
  // Left key makes no difference. The keypad keys must do nothing: if they moved like arrows, the
  // walk would end at (50, 34).
  batch({key(SDLK_RIGHT), key(SDLK_RIGHT), key(SDLK_DOWN), key(SDLK_LEFT, KMOD_SHIFT), key(SDLK_UP),
         key(SDLK_KP_6), key(SDLK_KP_8)});
  EXPECT_EQ(player_at(), (Point{49, 35}));
}

TEST_F(PlayMode, ShiftDDigs) {
  batch({key(SDLK_d, KMOD_LSHIFT)});
  // (48, 35) is the cell the player starts on.
  EXPECT_TRUE(engine->game_map->tile(48, 35).dug);
}

TEST_F(PlayMode, VThenArrowInOneBatchOpensTheViewerAndMoves) {
  EventHandler& play = engine->event_handler();
  batch({key(SDLK_v, KMOD_SHIFT), key(SDLK_RIGHT)});
  // The arrow came after the key that opened the viewer, yet it still moved the player from 48 to
  // 49, because the batch stayed with the play mode.
  EXPECT_EQ(player_at(), (Point{49, 35}));
  EventHandler& next = engine->event_handler();
  EXPECT_NE(&next, &play);
  EXPECT_NE(dynamic_cast<HistoryViewer*>(&next), nullptr);
}

TEST_F(PlayMode, EscapeStopsTheBatchAtOnce) {
  batch({key(SDLK_ESCAPE), key(SDLK_RIGHT)});
  EXPECT_TRUE(engine->quit_requested());
  EXPECT_EQ(player_at(), (Point{48, 35}));
}

TEST_F(PlayMode, WindowCloseQuitsInAnyMode) {
  // This key needs a batch of its own; in one batch with the close event, both would go to the
  // play mode.
  batch({key(SDLK_v)});
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  batch({quit, key(SDLK_RIGHT)});
  EXPECT_TRUE(engine->quit_requested());
}

TEST_F(PlayMode, PointerTrackingOverViewportAndFrame) {
  batch({motion(40, 20)});
  EXPECT_EQ(engine->mouse_location, (Point{40, 20}));
  // Map cell = console cell + (9, 4), so (40, 20) becomes (49, 24).
  EXPECT_EQ(engine->map_mouse_location, (Point{49, 24}));
  batch({motion(0, 20)});
  EXPECT_EQ(engine->mouse_location, (Point{0, 20}));
  // Column 0 lies on the frame, outside the map view. The console position follows the pointer
  // there, while the map position keeps its last value.
  EXPECT_EQ(engine->map_mouse_location, (Point{49, 24}));
}

TEST_F(PlayMode, PressBeforeAnyMotionUsesTheInitialPointerCell) {
  EventHandler& play = engine->event_handler();
  batch({button(SDL_MOUSEBUTTONDOWN, 5, 5)});
  EXPECT_TRUE(play.is_mouse_down);
  // The press is recorded at the tracked pointer position, not at the (5, 5) carried by the event.
  // A test that presses a certain cell must therefore send a motion there first.
  EXPECT_EQ(play.mouse_down_location, engine->mouse_location);
  EXPECT_EQ(play.map_mouse_down_location, (Point{0, 0}));
  batch({motion(0, 3), button(SDL_MOUSEBUTTONUP, 0, 3)});
  EXPECT_FALSE(play.is_mouse_down);
  EXPECT_EQ(play.mouse_up_location, (Point{0, 3}));
}

TEST_F(PlayMode, WithoutAToolNothingIsHighlighted) {
  // The cast to a reference throws std::bad_cast if another mode is current, which fails the test
  // at once.
  auto& play = dynamic_cast<MainGameEventHandler&>(engine->event_handler());
  batch({motion(10, 10), button(SDL_MOUSEBUTTONDOWN, 10, 10)});
  EXPECT_EQ(play.highlight_tiles, (std::vector<Point>{{10, 10}}));
  batch({motion(11, 10)});
  EXPECT_TRUE(play.highlight_tiles.empty());
  batch({motion(10, 10)});
  EXPECT_EQ(play.highlight_tiles, (std::vector<Point>{{10, 10}}));
  // The mode's own highlight_tiles still holds the press cell, but without a tool nothing is
  // passed on to the interface to be painted.
  EXPECT_TRUE(engine->ui->highlight.tiles.empty());
}

// One drag that starts with a press at console cell (10, 10). Only the state after the last cell
// of the path is checked.
struct DragCase {
  // Becomes part of the gtest name, so it must be unique and hold no spaces or punctuation.
  const char* name;
  MouseDesiredAction tool;
  // Visited in order. More than one cell matters because the drag direction can depend on where
  // the pointer has been.
  std::vector<Point> pointer_path;
  DragMode mode;
  // Compared as a list, so the order of the cells counts as well as the cells themselves. They are
  // console cells, not map cells.
  std::vector<Point> selection;
};

class Selection : public ::testing::TestWithParam<DragCase> {};

TEST_P(Selection, FromAPressAtTenTen) {
  const auto engine = testing::make_engine();
  auto& play = dynamic_cast<MainGameEventHandler&>(engine->event_handler());
  // The tool has to be set before the motion and the press, since the handler works out the
  // selection as events arrive.
  play.mouse_action = GetParam().tool;
  play.handle_event(motion(10, 10));
  play.handle_event(button(SDL_MOUSEBUTTONDOWN, 10, 10));
  for (const Point p : GetParam().pointer_path) play.handle_event(motion(p.x, p.y));
  EXPECT_EQ(play.drag_mode, GetParam().mode);
  EXPECT_EQ(play.highlight_tiles, GetParam().selection);
  // With a tool in hand, each selected cell also has one entry in the interface's highlight.
  EXPECT_EQ(engine->ui->highlight.tiles.size(), GetParam().selection.size());
}

// A wall stays on the row or column of the press: to (13, 11) is 3 across and 1 down, so it runs
// along row 10 to (13, 10). An equal step of 2 goes down. At (20, 20) the selection depends on the
// path: reached through (20, 12) it stays horizontal, reached straight from the press it is empty.
// A floor box to (8, 12) gives 3 * 3 = 9 cells, column by column from the lowest x, even when
// dragged leftward.
INSTANTIATE_TEST_SUITE_P(
    Drags, Selection,
    ::testing::Values(
        DragCase{"WallMostlyAcross",
                 MouseDesiredAction::BUILD_WALL,
                 {{13, 11}},
                 DragMode::HORIZONTAL,
                 {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
        DragCase{"WallMostlyDown",
                 MouseDesiredAction::BUILD_WALL,
                 {{11, 13}},
                 DragMode::VERTICAL,
                 {{10, 10}, {10, 11}, {10, 12}, {10, 13}}},
        DragCase{"WallTieGoesDown",
                 MouseDesiredAction::BUILD_WALL,
                 {{12, 12}},
                 DragMode::VERTICAL,
                 {{10, 10}, {10, 11}, {10, 12}}},
        DragCase{"WallKeepsItsDirectionIntoTheDiagonal",
                 MouseDesiredAction::BUILD_WALL,
                 {{20, 12}, {20, 20}},
                 DragMode::HORIZONTAL,
                 horizontal_line_between(10, 20, 10)},
        DragCase{"WallStraightToTheDiagonal",
                 MouseDesiredAction::BUILD_WALL,
                 {{20, 20}},
                 DragMode::NONE,
                 {}},
        DragCase{"WallLeftward",
                 MouseDesiredAction::BUILD_WALL,
                 {{5, 10}},
                 DragMode::HORIZONTAL,
                 horizontal_line_between(5, 10, 10)},
        DragCase{
            "FloorBox",
            MouseDesiredAction::BUILD_FLOOR,
            {{8, 12}},
            DragMode::BOX,
            {{8, 10}, {8, 11}, {8, 12}, {9, 10}, {9, 11}, {9, 12}, {10, 10}, {10, 11}, {10, 12}}},
        DragCase{"BackOnThePressCell",
                 MouseDesiredAction::PLACE_ROOM,
                 {{14, 14}, {10, 10}},
                 DragMode::NONE,
                 {{10, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayMode, PlacePropToolHoversOneCellAndColoursIt) {
  auto& play = dynamic_cast<MainGameEventHandler&>(engine->event_handler());
  play.mouse_action = MouseDesiredAction::PLACE_PROP;
  // No press is needed: this tool marks the cell under the pointer.
  batch({motion(40, 20)});
  ASSERT_EQ(engine->ui->highlight.tiles.size(), 1u);
  EXPECT_EQ(engine->ui->highlight.tiles[0].second, GREEN);
  // The player's cell (console (39, 31)) cannot take a prop.
  batch({motion(39, 31)});
  ASSERT_EQ(engine->ui->highlight.tiles.size(), 1u);
  // Console (39, 31) plus (9, 4) is map cell (48, 35), where the player stands.
  EXPECT_EQ(engine->ui->highlight.tiles[0].second, RED);
}

TEST(GameOverMode, OnlyEscapeDoesAnything) {
  const auto engine = testing::make_engine();
  GameOverEventHandler mode(*engine);
  mode.handle_event(key(SDLK_RIGHT));
  EXPECT_FALSE(engine->quit_requested());
  EXPECT_EQ(engine->player().x, 48);
  mode.handle_event(key(SDLK_ESCAPE));
  EXPECT_TRUE(engine->quit_requested());
}

class History : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine = testing::make_engine();
};

TEST_F(History, CursorWrapsOnlyFromTheExactEnds) {
  // The entries must differ, since a repeat of the last one is stacked instead of added. Twenty of
  // them give cursor positions 0 to 19.
  for (int i = 0; i < 20; ++i) engine->message_log->add_message("entry " + std::to_string(i));
  HistoryViewer viewer(*engine);
  EXPECT_EQ(viewer.cursor, 19);
  // Starting at 17 makes the first Page Down overshoot.
  viewer.cursor = 17;
  struct Step {
    SDL_Keycode key;
    int cursor;
  };
  // Each step starts from the cursor the one before left. A page is 10 entries: 17 + 10 is held at
  // 19, and only a further Page Down from 19 wraps to 0. Upward, 19 goes to 9, then 9 - 10 is held
  // at 0, and the next Page Up wraps to 19.
  const Step steps[] = {{SDLK_PAGEDOWN, 19}, {SDLK_PAGEDOWN, 0}, {SDLK_UP, 19},  {SDLK_PAGEUP, 9},
                        {SDLK_PAGEUP, 0},    {SDLK_PAGEUP, 19},  {SDLK_HOME, 0}, {SDLK_DOWN, 1},
                        {SDLK_END, 19},      {SDLK_DOWN, 0}};
  for (const Step& step : steps) {
    viewer.handle_event(key(step.key));
    EXPECT_EQ(viewer.cursor, step.cursor) << SDL_GetKeyName(step.key);
  }
}

TEST_F(History, SingleEntryStaysPutAndOtherKeysReturnToPlay) {
  engine->message_log->add_message("Starting...");
  engine->set_event_handler(std::make_unique<HistoryViewer>(*engine));
  auto& viewer = dynamic_cast<HistoryViewer&>(engine->event_handler());
  for (SDL_Keycode k : {SDLK_UP, SDLK_DOWN, SDLK_PAGEUP, SDLK_PAGEDOWN, SDLK_HOME, SDLK_END}) {
    // With one entry the first and last positions coincide, so wrapping also lands on 0.
    viewer.handle_event(key(k));
    EXPECT_EQ(viewer.cursor, 0);
  }
  // Left and Right are no cursor keys here: they close the viewer as Escape does.
  for (SDL_Keycode k : {SDLK_LEFT, SDLK_RIGHT, SDLK_ESCAPE}) {
    // Each key closes the viewer, so each needs a new one. The viewer reference above must not be
    // used from here on.
    engine->set_event_handler(std::make_unique<HistoryViewer>(*engine));
    engine->event_handler().handle_event(key(k));
    EXPECT_NE(dynamic_cast<MainGameEventHandler*>(&engine->event_handler()), nullptr)
        << SDL_GetKeyName(k);
  }
  EXPECT_FALSE(engine->quit_requested());
}

// Reads cells along one row as plain characters, so it suits ASCII text only; frame glyphs are
// compared by their code instead. x + length must stay within the console's width, or the reading
// runs on into the next row.
std::string row_text(const TCOD_Console& console, int x, int y, int length) {
  std::string text;
  for (int i = 0; i < length; ++i)
    text.push_back(static_cast<char>(console.tiles[y * console.w + x + i].ch));
  return text;
}

TEST_F(History, DrawsTheFramedWindowWithTheNewestLineLowest) {
  engine->message_log->add_message("Starting...");
  engine->message_log->add_message("Second", RED);
  HistoryViewer viewer(*engine);
  // A program's wider console, the colony's, keeps the window over the
  // engine's picture.
  const tcod::ConsolePtr wide = tcod::new_console(99, 52);
  viewer.on_render(*wide);
  EXPECT_EQ(wide->tiles[48 * 99 + 71].ch, 0x2518);
  EXPECT_EQ(wide->tiles[3 * 99 + 80].ch, ' ');

  const tcod::ConsolePtr console = tcod::new_console(75, 52);
  viewer.on_render(*console);
  const auto cell = [&](int x, int y) { return console->tiles[y * 75 + x]; };
  // The frame leaves three cells free on every side of the 75 by 52 picture: 75 - 3 - 1 = 71 and
  // 52 - 3 - 1 = 48.
  EXPECT_EQ(cell(3, 3).ch, 0x250C);
  EXPECT_EQ(cell(71, 48).ch, 0x2518);
  // The frame is 69 wide and the title with its two end pieces 17, so it starts (69 - 17) / 2 = 26
  // cells in. The 15 letters fill 27 to 41, and the closing piece stands at 42.
  EXPECT_EQ(cell(3 + 26, 3).ch, 0x2524);
  EXPECT_EQ(row_text(*console, 3 + 27, 3, 15), "Message history");
  EXPECT_EQ(cell(3 + 42, 3).ch, 0x251C);
  EXPECT_EQ(row_text(*console, 4, 46, 6), "Second");
  EXPECT_EQ(cell(4, 46).fg, (TCOD_ColorRGBA{255, 0, 0, 255}));
  EXPECT_EQ(row_text(*console, 4, 45, 11), "Starting...");
  EXPECT_EQ(cell(4, 47).ch, ' ');
  // Moving the cursor up hides the newer entries.
  viewer.cursor = 0;
  viewer.on_render(*console);
  // With the cursor on entry 0 the older line moves down from row 45 to the lowest text row, 46.
  EXPECT_EQ(row_text(*console, 4, 46, 11), "Starting...");
}

TEST(MessageLog, StacksRepeatsOfTheLastEntryOnly) {
  MessageLog log;
  log.add_message("A");
  log.add_message("A", RED);
  log.add_message("A");
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0].full_text(), "A (x3)");
  // A stacked repeat only raises the count; the colour of the first entry stays, whatever the
  // repeat asked for.
  EXPECT_EQ(log.messages[0].fg, WHITE);
  log.add_message("B");
  log.add_message("A");
  log.add_message("A", GREEN, false);
  // The stack, B, and two separate A entries. The first of these follows B, so it has nothing to
  // stack on; the second is kept apart by the false argument.
  EXPECT_EQ(log.messages.size(), 4u);
  EXPECT_EQ(log.messages[3].fg, GREEN);
}

TEST(MessageLog, RenderMessagesFillsUpwardAndCutsOldLinesAtTheTop) {
  const tcod::ConsolePtr console = tcod::new_console(10, 4);
  // In a width of 5 no two of the words fit on one line, so the last message wraps into three
  // lines and uses up the three rows.
  std::vector<Message> messages{{"old", WHITE, 1}, {"", WHITE, 1}, {"aaaa bbbb cccc", WHITE, 1}};
  MessageLog::render_messages(*console, 0, 0, 5, 4, messages);
  // Rows 0..2 are written, newest lowest; the last row stays empty, the empty
  // entry takes no row and "old" no longer fits.
  EXPECT_EQ(row_text(*console, 0, 0, 4), "aaaa");
  EXPECT_EQ(row_text(*console, 0, 1, 4), "bbbb");
  EXPECT_EQ(row_text(*console, 0, 2, 4), "cccc");
  EXPECT_EQ(row_text(*console, 0, 3, 4), "    ");
}

}  // namespace
}  // namespace veskarod
