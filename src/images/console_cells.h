#pragma once

#include <libtcod/color.h>
#include <libtcod/console.h>

#include <algorithm>
#include <cstdint>

#include "world/colours.h"
#include "world/tile_types.h"

namespace veskarod {

// A colour of the palette or of a cell record as libtcod draws it: opaque.
// The channels must lie in 0..255.
constexpr TCOD_ColorRGBA to_tcod(const Colour& c) {
  return TCOD_ColorRGBA{static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                        static_cast<std::uint8_t>(c.b), 255};
}

// The look of a cell of a grid, whether the grid holds looks or map cells.
constexpr const graphic_dt& look_of(const graphic_dt& cell) { return cell; }
constexpr const graphic_dt& look_of(const tile_dt& cell) { return cell.graphic; }

// Copies a grid of `width` x `height` cells into the console with the grid's
// cell (0, 0) at console cell (x, y), replacing glyph and both colours. The
// grid starts at `first`, x fastest, `stride` records from one row to the
// next. Cells that fall off the console are left out.
template <typename Cell>
void draw_cells(TCOD_Console& console, int x, int y, const Cell* first, int width, int height,
                int stride) {
  const int left = std::max(0, -x);
  const int right = std::min(width, console.w - x);
  const int top = std::max(0, -y);
  const int bottom = std::min(height, console.h - y);
  for (int j = top; j < bottom; ++j) {
    const Cell* source = first + j * stride + left;
    TCOD_ConsoleTile* target = console.tiles + (y + j) * console.w + x + left;
    for (int i = 0; i < right - left; ++i) {
      const graphic_dt& look = look_of(source[i]);
      target[i] = TCOD_ConsoleTile{look.ch, to_tcod(look.fg), to_tcod(look.bg)};
    }
  }
}

}  // namespace veskarod
