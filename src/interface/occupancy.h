#pragma once

#include <vector>

#include "world/utility.h"

namespace veskarod {

class GameMap;

// Which map cells of a rectangle hold an entity (the map's own or a room's),
// taken in one pass over the entities. A cell is free exactly when the map's
// can_place_prop_in_tile holds there, but asking costs nothing per cell: a
// selection of thousands of cells is coloured without walking the entities
// once for each.
class Occupancy {
 public:
  // The rectangle of `width` by `height` map cells from `corner`, as the map
  // stands now; a later change of the map is not seen.
  Occupancy(const GameMap& game_map, Point corner, int width, int height);

  // Whether a prop could go on the map cell. Cells outside the rectangle are
  // asked of the map itself.
  bool is_free(Point map_cell) const;

 private:
  bool covers(Point map_cell) const;

  const GameMap& game_map_;
  Point corner_;
  int width_;
  int height_;
  std::vector<bool> taken_;  // x fastest
};

}  // namespace veskarod
