#include "interface/highlight.h"

#include <libtcod/console.h>

namespace veskarod {

void Highlight::render(TCOD_Console& console) const {
  for (const auto& [point, colour] : tiles) {
    TCOD_ConsoleTile& tile = console.tiles[point.y * console.w + point.x];
    tile.ch = ' ';
    tile.fg = TCOD_ColorRGBA{255, 255, 255, 255};
    tile.bg =
        TCOD_ColorRGBA{static_cast<std::uint8_t>(colour.r), static_cast<std::uint8_t>(colour.g),
                       static_cast<std::uint8_t>(colour.b), 255};
  }
}

}  // namespace veskarod
