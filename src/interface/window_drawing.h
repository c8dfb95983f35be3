#pragma once

#include <libtcod/console.h>

#include <optional>
#include <string>

#include "world/colours.h"

// Drawing helpers shared by the framed windows of the interface (history,
// placement menus, buttons, message boxes), which are made anew each frame.
namespace veskarod::window_drawing {

// A blank window, white on black, with a single-line frame around its edge.
tcod::ConsolePtr framed_window(int width, int height);

// Writes `text` centred over the full width of `row`, in fg, and in bg when given.
void print_centred(TCOD_Console& console, int row, const std::string& text, const Colour& fg,
                   std::optional<Colour> bg = std::nullopt);

// Writes `text` (UTF-8) left-aligned from (x, y); the colours given replace
// the cells' own. Cells off the console are skipped.
void print_left(TCOD_Console& console, int x, int y, const std::string& text,
                std::optional<Colour> fg, std::optional<Colour> bg = std::nullopt);

// The number of characters of UTF-8 text.
int character_count(const std::string& text);

// Copies the whole of `window` onto `console` with its top-left corner at (x, y).
void blit_whole(const TCOD_Console& window, TCOD_Console& console, int x, int y);

}  // namespace veskarod::window_drawing
