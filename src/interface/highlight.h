#pragma once

#include <utility>
#include <vector>

#include "world/colours.h"
#include "world/utility.h"

struct TCOD_Console;

namespace veskarod {

// The cells of the mouse selection, each with the colour it is marked in.
class Highlight {
 public:
  void add_tile(Point point, const Colour& colour) { tiles.emplace_back(point, colour); }
  void clear() { tiles.clear(); }
  // Paints each cell as a blank in its colour; later entries win. Cells off
  // the console are passed over.
  void render(TCOD_Console& console) const;

  std::vector<std::pair<Point, Colour>> tiles;
};

}  // namespace veskarod
