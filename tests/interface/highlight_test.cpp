#include "interface/highlight.h"

#include <gtest/gtest.h>
#include <libtcod/console.h>

namespace veskarod {
namespace {

// Cells on every side just off a 4 x 3 console are passed over; those on it
// take a blank in their colour, the later of two entries for a cell winning.
TEST(Highlight, PaintsItsCellsOnTheConsoleAndNothingElse) {
  const tcod::ConsolePtr console = tcod::new_console(4, 3);
  Highlight highlight;
  for (const Point off : {Point{-1, 0}, Point{4, 0}, Point{0, -1}, Point{0, 3}, Point{-5, 9}}) {
    highlight.add_tile(off, RED);
  }
  highlight.add_tile({1, 1}, RED);
  highlight.add_tile({3, 2}, Colour{1, 128, 255});
  highlight.add_tile({1, 1}, GREEN);
  highlight.render(*console);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      const TCOD_ConsoleTile& cell = console->tiles[y * 4 + x];
      if (x == 1 && y == 1) {
        EXPECT_EQ(cell.bg, (TCOD_ColorRGBA{0, 255, 0, 255}));
      } else if (x == 3 && y == 2) {
        EXPECT_EQ(cell.bg, (TCOD_ColorRGBA{1, 128, 255, 255}));
        EXPECT_EQ(cell.fg, (TCOD_ColorRGBA{255, 255, 255, 255}));
      } else {
        EXPECT_EQ(cell.bg, (TCOD_ColorRGBA{0, 0, 0, 255})) << "painted at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace veskarod
