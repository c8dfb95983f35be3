#include "images/console_cells.h"

#include <gtest/gtest.h>
#include <libtcod/console.h>

#include <cstdint>
#include <vector>

namespace veskarod {
namespace {

// Where a grid lands on a 6 x 4 console, and so which of its cells show.
struct Placement {
  const char* what;
  int x;
  int y;
};

class DrawCells : public testing::TestWithParam<Placement> {};

// A 3 x 2 grid inside a row stride of 5, its cells numbered by (i, j); the
// records between rows must never be drawn.
TEST_P(DrawCells, CopiesWhatFallsOnTheConsoleAndNothingElse) {
  constexpr int stride = 5;
  std::vector<tile_dt> grid(2 * stride, floor);
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < stride; ++i) {
      graphic_dt& look = grid[static_cast<std::size_t>(j * stride + i)].graphic;
      look = graphic_dt{i < 3 ? 'a' + i + 3 * j : 'X', Rgb8{static_cast<std::uint8_t>(i), 1, 2},
                        Rgb8{3, static_cast<std::uint8_t>(j), 4}};
    }
  }
  const tcod::ConsolePtr console = tcod::new_console(6, 4);
  const Placement place = GetParam();
  draw_cells(*console, place.x, place.y, grid.data(), 3, 2, stride);
  for (int cy = 0; cy < 4; ++cy) {
    for (int cx = 0; cx < 6; ++cx) {
      const TCOD_ConsoleTile& drawn = console->tiles[cy * 6 + cx];
      const int i = cx - place.x;
      const int j = cy - place.y;
      if (0 <= i && i < 3 && 0 <= j && j < 2) {
        EXPECT_EQ(drawn.ch, 'a' + i + 3 * j) << cx << "," << cy;
        // Every channel kept in its place, both colours opaque.
        EXPECT_EQ(drawn.fg, (TCOD_ColorRGBA{static_cast<std::uint8_t>(i), 1, 2, 255}));
        EXPECT_EQ(drawn.bg, (TCOD_ColorRGBA{3, static_cast<std::uint8_t>(j), 4, 255}));
      } else {
        EXPECT_EQ(drawn.ch, ' ') << "drawn outside the grid at " << cx << "," << cy;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawCells,
                         testing::Values(Placement{"Inside", 1, 1}, Placement{"TopLeftCut", -1, -1},
                                         Placement{"BottomRightCut", 4, 3},
                                         Placement{"Beyond", 6, 0}, Placement{"Above", 0, -2}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace veskarod
