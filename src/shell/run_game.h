#pragma once

#include <libtcod/context.h>
#include <libtcod/context_init.h>

#include <functional>
#include <iosfwd>
#include <string>

struct TCOD_Tileset;

namespace veskarod {

// Opens a window for the game's console over the tileset. The frame loop
// presents into it and takes its events from SDL's queue.
using WindowOpener = std::function<tcod::ContextPtr(TCOD_Tileset& tileset)>;

// The console the game draws: 75 x 52 cells of 12 x 12 pixels.
inline constexpr int CONSOLE_COLUMNS = 75;
inline constexpr int CONSOLE_ROWS = 52;

// Runs the whole game: finds its files through `app_path`, loads the tileset
// and builds the world from them, opens the window through `open_window` (the
// game's own refuses a window that no screen shows), and runs the frame loop
// until the quit request. Returns 0 after the quit; on any error,
// before or after the window opened, writes one line naming it to `errors`
// and returns 1. A refused file never reaches `open_window`.
int run_game(const std::function<std::string()>& app_path, std::ostream& errors,
             const WindowOpener& open_window);

// The settings of the game's window: the console's size in cells of the
// tileset, SDL's renderer, titled Veskarod, resizable, with vsync.
TCOD_ContextParams game_window_params(TCOD_Tileset& tileset);

// Opens the game's own window, with those settings and at least the console's
// size in pixels, and refuses it when no screen shows it (see require_screen). What the libraries
// write to standard error while SDL looks for a display is held back and, on that refusal, dropped:
// the refusal's line says it all.
tcod::ContextPtr open_game_window(TCOD_Tileset& tileset);

}  // namespace veskarod
