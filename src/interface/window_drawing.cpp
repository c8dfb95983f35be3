/*
 * Builds framed windows off screen, writes text into them and copies them to a target console.
 * Text passes through decode_utf8 both for measuring and for writing, so one code point takes one
 * cell in each.
 */
#include "interface/window_drawing.h"

#include <libtcod/console_drawing.h>

#include "images/console_cells.h"
#include "interface/text_wrap.h"

namespace veskarod::window_drawing {

tcod::ConsolePtr framed_window(int width, int height) {
  tcod::ConsolePtr window = tcod::new_console(width, height);
  const TCOD_ColorRGB white{255, 255, 255};
  const TCOD_ColorRGB black{0, 0, 0};
  TCOD_console_draw_frame_rgb(window.get(), 0, 0, width, height, nullptr, &white, &black,
                              TCOD_BKGND_SET, true);
  return window;
}

void print_centred(TCOD_Console& console, int row, const std::string& text, const Colour& fg,
                   std::optional<Colour> bg) {
  // Width 11 and 4 characters start at 7 / 2 = 3. Text wider than the console gets a negative
  // start, and print_left then cuts it at both ends.
  print_left(console, (console.w - character_count(text)) / 2, row, text, fg, bg);
}

int character_count(const std::string& text) {
  return static_cast<int>(text_wrap::decode_utf8(text).size());
}

void print_left(TCOD_Console& console, int x, int y, const std::string& text,
                std::optional<Colour> fg, std::optional<Colour> bg) {
  if (y < 0 || y >= console.h) {
    return;
  }
  int column = x;
  for (const char32_t code_point : text_wrap::decode_utf8(text)) {
    if (column >= 0 && column < console.w) {
      TCOD_ConsoleTile& tile = console.tiles[y * console.w + column];
      tile.ch = static_cast<int>(code_point);
      if (fg) {
        tile.fg = to_tcod(*fg);
      }
      if (bg) {
        tile.bg = to_tcod(*bg);
      }
    }
    // Advances for skipped cells too, so text starting at -1 loses its first character instead of
    // shifting right.
    ++column;
  }
}

void blit_whole(const TCOD_Console& window, TCOD_Console& console, int x, int y) {
  TCOD_console_blit(&window, 0, 0, window.w, window.h, &console, x, y, 1.0f, 1.0f);
}

}  // namespace veskarod::window_drawing
