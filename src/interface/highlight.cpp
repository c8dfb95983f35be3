/*
 * Paints the selection straight into the console's tile array.
 */
#include "interface/highlight.h"

#include <libtcod/console.h>

#include "images/console_cells.h"

namespace veskarod {

void Highlight::render(TCOD_Console& console) const {
  for (const auto& [point, colour] : tiles) {
    // The array is indexed unchecked: a column too far would mark the next row.
    if (point.x < 0 || point.x >= console.w || point.y < 0 || point.y >= console.h) {
      continue;
    }
    TCOD_ConsoleTile& tile = console.tiles[point.y * console.w + point.x];
    tile.ch = ' ';
    tile.fg = to_tcod(WHITE);
    tile.bg = to_tcod(colour);
  }
}

}  // namespace veskarod
