// Draws a libtcod console through a tileset image into pixels, headless: the
// picture the game's window would show for that console.
#pragma once

#include <string>

#include "png_writer.h"

struct TCOD_Console;

namespace veskarod::tileset {

// Loads `tileset_png` the way the game does (16 x 16 glyphs, code page 437)
// and returns `console` drawn through it, opaque, one pixel per tileset
// pixel. Throws std::runtime_error on failure.
RgbaImage render_console(const std::string& tileset_png, const TCOD_Console& console);

}  // namespace veskarod::tileset
