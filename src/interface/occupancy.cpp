/*
 * Records the occupied cells of a rectangle in a row-by-row bit table when constructed, then
 * answers from that table, turning to the map for cells beyond it.
 */
#include "interface/occupancy.h"

#include "world/entity.h"
#include "world/game_map.h"

namespace veskarod {

Occupancy::Occupancy(const GameMap& game_map, Point corner, int width, int height)
    : game_map_(game_map),
      corner_(corner),
      width_(width),
      height_(height),
      taken_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false) {
  for (const Entity* entity : game_map.all_entities()) {
    const Point at{entity->x, entity->y};
    // An entity outside must be skipped, or its index would fall in another row or off the table.
    if (covers(at)) {
      // With corner (10, 5) and width 4, cell (12, 6) has index 1 * 4 + 2 = 6.
      taken_[static_cast<std::size_t>((at.y - corner_.y) * width_ + (at.x - corner_.x))] = true;
    }
  }
}

bool Occupancy::covers(Point map_cell) const {
  return corner_.x <= map_cell.x && map_cell.x < corner_.x + width_ && corner_.y <= map_cell.y &&
         map_cell.y < corner_.y + height_;
}

bool Occupancy::is_free(Point map_cell) const {
  if (!covers(map_cell)) {
    return game_map_.can_place_prop_in_tile(map_cell.x, map_cell.y);
  }
  return !taken_[static_cast<std::size_t>((map_cell.y - corner_.y) * width_ +
                                          (map_cell.x - corner_.x))];
}

}  // namespace veskarod
