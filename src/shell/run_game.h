#pragma once

#include <libtcod/context.h>
#include <libtcod/context_init.h>

#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "shell/tileset.h"

struct TCOD_Console;
struct TCOD_Tileset;

namespace veskarod {

class Engine;
class Scenario;

// The window a program asks for: its console's size in cells of the tileset,
// and its title.
struct WindowSpec {
  int columns;
  int rows;
  std::string title;
};

// The console the game draws: 75 x 52 cells of 12 x 12 pixels.
inline constexpr int CONSOLE_COLUMNS = 75;
inline constexpr int CONSOLE_ROWS = 52;

// The game's window.
inline const WindowSpec GAME_WINDOW{CONSOLE_COLUMNS, CONSOLE_ROWS, "Veskarod"};

// Opens a window as asked for over the tileset. The frame loop presents into
// it and takes its events from SDL's queue.
using WindowOpener = std::function<tcod::ContextPtr(TCOD_Tileset& tileset, const WindowSpec&)>;

// What differs between the programs built on the library; the start-up, the
// window, the frame loop and the one catch of errors are the same for all. A
// program's own options, from its command line, reach the scenario and the
// hooks through what the program puts in them.
struct Program {
  // The first word of every error line.
  std::string name;
  // Makes the world the engine is built from, once the tileset is loaded.
  std::function<std::unique_ptr<const Scenario>()> scenario;
  WindowSpec window;
  // Optional: called once a frame, after the current mode has drawn and
  // before the picture is presented, so what it draws on the root console
  // lies over everything, and what it measures is measured once a frame.
  std::function<void(Engine& engine, TCOD_Console& root)> after_render{};
  // The clock the frame loop reads to tell how much time each frame stands
  // for, and the engine's turn clock: the real one unless a test gives
  // another.
  std::function<std::chrono::steady_clock::time_point()> now = std::chrono::steady_clock::now;
  // Optional: called once the world is built, before any window, to make
  // it what the program wants (a colony taken back from a save). What it
  // throws stops the start as a bad file does.
  std::function<void(Engine& engine)> after_build{};
  // Optional: called once the frame loop has ended at the quit request (a
  // colony saved).
  std::function<void(Engine& engine)> at_quit{};
};

// What a program's start makes before any window: the tileset, checked as
// it loads, and the world of the program's scenario built from the files
// under `app_path`. A file missing or bad throws, naming it.
struct ProgramStart {
  TilesetPtr tileset;
  std::unique_ptr<Engine> engine;
};
ProgramStart start_program(const Program& program, const std::string& app_path);

// The first line of the message log, added once the root console exists.
void announce_start(Engine& engine);

// A frame's picture on `root`, as the window presents it: the console
// cleared, the current mode's picture, then the program's overlay.
void draw_frame(const Program& program, Engine& engine, TCOD_Console& root);

// Runs the whole program: finds its files through `app_path`, loads the
// tileset and builds the world of the program's scenario from them, opens the
// window through `open_window` (the game's own refuses a window that no
// screen shows), and runs the frame loop until the quit request. Returns 0
// after the quit; on any error, before or after the window opened, writes one
// line naming it to `errors`, after the program's name, and returns 1. A
// refused file never reaches `open_window`.
int run_game(const Program& program, const std::function<std::string()>& app_path,
             std::ostream& errors, const WindowOpener& open_window);

// The settings of a window: the console's size in cells of the tileset,
// SDL's renderer, the title, resizable, with vsync.
TCOD_ContextParams game_window_params(TCOD_Tileset& tileset,
                                      const WindowSpec& window = GAME_WINDOW);

// Opens a window with those settings and at least the console's size in
// pixels, and refuses it when no screen shows it (see require_screen). What
// the libraries write to standard error while SDL looks for a display is held
// back and, on that refusal, dropped: the refusal's line says it all.
tcod::ContextPtr open_game_window(TCOD_Tileset& tileset, const WindowSpec& window = GAME_WINDOW);

}  // namespace veskarod
