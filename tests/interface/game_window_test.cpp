// The game window's pointer conversion and fullscreen switch, on a real
// libtcod window of SDL's dummy video driver, which needs no display.
#include "interface/game_window.h"

#include <gtest/gtest.h>
#include <libtcod/console.h>
#include <libtcod/console_init.h>
#include <libtcod/context.h>
#include <libtcod/context_init.h>

#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "common/world_fixture.h"
#include "interface/fullscreen_toggle.h"
#include "interface/input_handlers.h"
#include "interface/ui.h"
#include "shell/engine.h"
#include "shell/run_game.h"
#include "shell/tileset.h"
#include "world/utility.h"

namespace veskarod {
namespace {

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    tileset_ = load_tileset(std::string(VESKAROD_TEST_APP_DIR) + "/quorvel_12x12.png");
    // The game's own window settings, on the dummy driver.
    const TCOD_ContextParams params = game_window_params(*tileset_);
    {
#if defined(__SANITIZE_ADDRESS__)
      // libtcod 1.18.1's SDL renderer never frees its glyph atlas, which keeps
      // the tileset alive with it: a leak of the library, not of the game.
      const __lsan::ScopedDisabler libtcod_keeps_its_atlas;
#endif
      context_ = tcod::new_context(params);
    }
    console_ = tcod::new_console(CONSOLE_COLUMNS, CONSOLE_ROWS);
  }

  SDL_Window& window() { return *TCOD_context_get_sdl_window(context_.get()); }
  std::pair<int, int> window_size() {
    std::pair<int, int> size;
    SDL_GetWindowSize(&window(), &size.first, &size.second);
    return size;
  }
  void present() {
    const TCOD_ViewportOptions viewport = console_viewport();
    TCOD_context_present(context_.get(), console_.get(), &viewport);
  }
  Point converted(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    int& ex = type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
    int& ey = type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
    ex = x;
    ey = y;
    convert_to_console_cells(*context_, event);
    return {ex, ey};
  }

  TilesetPtr tileset_;
  tcod::ContextPtr context_;
  tcod::ConsolePtr console_;
};

struct Conversion {
  int window_width;
  int window_height;
  int pixel_x;
  int pixel_y;
  Point cell;
  const char* what;
};

// 1800 x 1248 is twice the console; 1000 x 700 leaves a border of 50 x 38
// pixels around it at 1x; 2000 x 1400 fits 2x with a border of 100 x 76; 800 x
// 600 is too small for 1x, so the console shrinks to 800 x 555, 22 pixels
// below the top.
constexpr Conversion conversions[] = {
    {900, 624, 0, 0, {0, 0}, "1x: top-left pixel"},
    {900, 624, 467, 371, {38, 30}, "1x: one pixel before the player's cell"},
    {900, 624, 899, 623, {74, 51}, "1x: bottom-right pixel"},
    {1800, 1248, 23, 23, {0, 0}, "2x: last pixel of the first cell"},
    {1800, 1248, 24, 24, {1, 1}, "2x: first pixel of the second cell"},
    {1800, 1248, 936, 744, {39, 31}, "2x: the player's cell"},
    {1800, 1248, 1799, 1247, {74, 51}, "2x: bottom-right pixel"},
    {1000, 700, 49, 37, {-1, -1}, "1x border: just above and left of the console"},
    {1000, 700, 50, 38, {0, 0}, "1x border: the console's first pixel"},
    {1000, 700, 949, 661, {74, 51}, "1x border: the console's last pixel"},
    {1000, 700, 950, 662, {75, 52}, "1x border: just below and right of the console"},
    {2000, 1400, 99, 75, {-1, -1}, "2x border: just above and left of the console"},
    {2000, 1400, 100, 76, {0, 0}, "2x border: the console's first pixel"},
    {2000, 1400, 1036, 820, {39, 31}, "2x border: the player's cell"},
    {2000, 1400, 1899, 1323, {74, 51}, "2x border: the console's last pixel"},
    {800, 600, 400, 310, {37, 26}, "shrunk: the middle"},
    {800, 600, 0, 21, {0, -1}, "shrunk: above the console"},
};

TEST_F(GameWindowTest, PointerPixelsBecomeTheCellDrawnUnderThem) {
  for (const Conversion& c : conversions) {
    SDL_SetWindowSize(&window(), c.window_width, c.window_height);
    present();
    for (const Uint32 type : {Uint32{SDL_MOUSEMOTION}, Uint32{SDL_MOUSEBUTTONDOWN}}) {
      const Point cell = converted(type, c.pixel_x, c.pixel_y);
      EXPECT_TRUE(cell == c.cell) << c.what << " (" << c.window_width << " x " << c.window_height
                                  << ", event " << type << ") gave (" << cell.x << ", " << cell.y
                                  << ")";
    }
  }
}

TEST_F(GameWindowTest, KeyEventsKeepTheirFields) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_F11;
  event.key.keysym.mod = KMOD_LSHIFT;
  SDL_SetWindowSize(&window(), 1800, 1248);
  present();
  convert_to_console_cells(*context_, event);
  EXPECT_EQ(event.key.keysym.sym, SDLK_F11);
  EXPECT_EQ(event.key.keysym.mod, KMOD_LSHIFT);
  EXPECT_TRUE(is_fullscreen_key(event)) << "modifiers are ignored";
  event.type = SDL_KEYUP;
  EXPECT_FALSE(is_fullscreen_key(event)) << "only the press switches";
}

TEST_F(GameWindowTest, FullscreenFillsTheDisplayAndGoesBackToTheWindowsSize) {
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
  SDL_SetWindowSize(&window(), 1000, 700);
  FullscreenToggle fullscreen;
  fullscreen.toggle(window());
  EXPECT_NE(SDL_GetWindowFlags(&window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  EXPECT_EQ(window_size(), std::make_pair(display.w, display.h));
  fullscreen.toggle(window());
  EXPECT_EQ(SDL_GetWindowFlags(&window()) & SDL_WINDOW_FULLSCREEN, 0u);
  EXPECT_EQ(window_size(), std::make_pair(1000, 700));
  // And again, from the size the window has now.
  fullscreen.toggle(window());
  EXPECT_EQ(window_size(), std::make_pair(display.w, display.h));
  fullscreen.toggle(window());
  EXPECT_EQ(window_size(), std::make_pair(1000, 700));
}

// Where no window manager carries out a fullscreen request (a bare X server),
// the game lays the window over the display itself, and puts it back.
TEST_F(GameWindowTest, FullscreenByTheGameCoversTheDisplayAndGoesBackToItsPlace) {
  EXPECT_EQ(fullscreen_by(window()), FullscreenBy::window_manager)
      << "SDL's dummy driver is no X server";
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
  SDL_SetWindowSize(&window(), 1000, 700);
  SDL_SetWindowPosition(&window(), 50, 60);
  FullscreenToggle fullscreen;
  for (int round = 0; round < 2; ++round) {
    fullscreen.toggle(window(), FullscreenBy::game);
    EXPECT_EQ(SDL_GetWindowFlags(&window()) & SDL_WINDOW_FULLSCREEN, 0u) << "SDL is not asked";
    EXPECT_EQ(window_size(), std::make_pair(display.w, display.h));
    std::pair<int, int> place;
    SDL_GetWindowPosition(&window(), &place.first, &place.second);
    EXPECT_EQ(place, std::make_pair(display.x, display.y));
    // Going back is the game's too, whatever the display would say now.
    fullscreen.toggle(window());
    EXPECT_EQ(SDL_GetWindowFlags(&window()) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_EQ(window_size(), std::make_pair(1000, 700));
    SDL_GetWindowPosition(&window(), &place.first, &place.second);
    EXPECT_EQ(place, std::make_pair(50, 60));
  }
}

TEST_F(GameWindowTest, TheWindowIsNotMadeSmallerThanTheMinimum) {
  set_minimum_window_size(*context_, 900, 624);
  SDL_SetWindowSize(&window(), 400, 300);
  EXPECT_EQ(window_size(), std::make_pair(900, 624));
  SDL_SetWindowSize(&window(), 1000, 600);
  EXPECT_EQ(window_size(), std::make_pair(1000, 624));
  SDL_SetWindowSize(&window(), 1000, 700);
  EXPECT_EQ(window_size(), std::make_pair(1000, 700));
}

// F11 goes to the window in every mode: the history viewer, which any other
// key closes, stays open.
TEST_F(GameWindowTest, F11SwitchesTheWindowAndReachesNoMode) {
  const std::unique_ptr<Engine> engine = testing::make_engine();
  engine->set_event_handler(std::make_unique<HistoryViewer>(*engine));
  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  for (const bool fullscreen : {true, false}) {
    ASSERT_EQ(SDL_PushEvent(&f11), 1) << SDL_GetError();
    engine->event_handler().handle_events(*context_);
    EXPECT_EQ((SDL_GetWindowFlags(&window()) & SDL_WINDOW_FULLSCREEN) != 0, fullscreen);
    EXPECT_NE(dynamic_cast<HistoryViewer*>(&engine->event_handler()), nullptr);
  }
  EXPECT_EQ(window_size(), std::make_pair(900, 624));
}

// A held F11 sends one press and then repeats of it: the window switches once,
// and the repeats reach no mode either.
TEST_F(GameWindowTest, AHeldF11SwitchesOnce) {
  const std::unique_ptr<Engine> engine = testing::make_engine();
  engine->set_event_handler(std::make_unique<HistoryViewer>(*engine));
  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  for (const int repeat : {0, 1, 1, 1}) {
    f11.key.repeat = static_cast<Uint8>(repeat);
    ASSERT_EQ(SDL_PushEvent(&f11), 1) << SDL_GetError();
  }
  engine->event_handler().handle_events(*context_);
  EXPECT_NE(SDL_GetWindowFlags(&window()) & SDL_WINDOW_FULLSCREEN, 0u);
  EXPECT_NE(dynamic_cast<HistoryViewer*>(&engine->event_handler()), nullptr);
}

// A maximised window on a 1920 x 1080 screen shows the console at 1x in its
// middle, 510 pixels in from either side and 228 from the top: the pixel at
// the middle of console cell (x, y), which lies on the black margin when the
// cell is off the console.
SDL_Event at_cell(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  int& ex = type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
  int& ey = type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
  ex = 510 + x * 12 + 6;
  ey = 228 + y * 12 + 6;
  if (type != SDL_MOUSEMOTION) event.button.button = SDL_BUTTON_LEFT;
  return event;
}

void push(const std::vector<SDL_Event>& events) {
  for (SDL_Event event : events) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
}

struct MarginDrag {
  MouseDesiredAction tool;
  Point to;                      // where the pointer is dragged from (5, -2)
  std::vector<Point> selection;  // the part of the tool's shape on the console
};

// A drag from the margin above the console and a release in the margin to its
// right, with every tool: nothing off the console is selected, marked or
// drawn (under AddressSanitizer a cell drawn off the console is caught), and
// no placement menu opens for a press that is on no cell.
TEST_F(GameWindowTest, ADragFromTheMarginOfAMaximisedWindowStaysOnTheConsole) {
  SDL_SetWindowSize(&window(), 1920, 1080);
  present();
  ASSERT_EQ(converted(SDL_MOUSEBUTTONDOWN, 510 + 5 * 12 + 6, 228 - 2 * 12 + 6), (Point{5, -2}));
  const MarginDrag drags[] = {
      {MouseDesiredAction::BUILD_WALL, {6, 1}, {{5, 0}, {5, 1}}},
      {MouseDesiredAction::BUILD_FLOOR, {7, 1}, {{5, 0}, {5, 1}, {6, 0}, {6, 1}, {7, 0}, {7, 1}}},
      {MouseDesiredAction::PLACE_ROOM, {6, 2}, {{5, 0}, {5, 1}, {5, 2}, {6, 0}, {6, 1}, {6, 2}}},
      {MouseDesiredAction::PLACE_PROP, {6, 1}, {}},
  };
  for (const MarginDrag& drag : drags) {
    SCOPED_TRACE(static_cast<int>(drag.tool));
    const std::unique_ptr<Engine> engine = testing::make_engine();
    auto& play = dynamic_cast<MainGameEventHandler&>(engine->event_handler());
    play.mouse_action = drag.tool;
    push({at_cell(SDL_MOUSEMOTION, 5, -2), at_cell(SDL_MOUSEBUTTONDOWN, 5, -2),
          at_cell(SDL_MOUSEMOTION, drag.to.x, drag.to.y)});
    play.handle_events(*context_);
    EXPECT_EQ(&engine->event_handler(), &play) << "a menu opened";
    EXPECT_EQ(play.highlight_tiles, drag.selection);
    engine->render(*console_);
    engine->ui->highlight.render(*console_);
    for (const Point cell : drag.selection) {
      EXPECT_EQ(console_->at(cell.x, cell.y).bg, (TCOD_ColorRGBA{0, 255, 0, 255}))
          << cell.x << "," << cell.y;
    }
    push({at_cell(SDL_MOUSEMOTION, 80, 20), at_cell(SDL_MOUSEBUTTONUP, 80, 20)});
    play.handle_events(*context_);
    EXPECT_FALSE(play.is_mouse_down);
    EXPECT_EQ(play.mouse_up_location, (Point{80, 20}));
    EXPECT_TRUE(engine->ui->highlight.tiles.empty());
  }
}

}  // namespace
}  // namespace veskarod
