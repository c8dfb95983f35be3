/*
 * Looks up a cell's recorded ground by value, either leaving the record in place or taking it off.
 */
#include "world/original_ground.h"

namespace veskarod {

std::optional<tile_dt> OriginalGround::find(Point cell) const {
  const auto found = cells_.find(cell);
  return found == cells_.end() ? std::nullopt : std::optional<tile_dt>(found->second);
}

std::optional<tile_dt> OriginalGround::take(Point cell) {
  const auto found = cells_.find(cell);
  if (found == cells_.end()) {
    return std::nullopt;
  }
  // Copied first, since the erase destroys what found points to.
  const tile_dt ground = found->second;
  cells_.erase(found);
  return ground;
}

}  // namespace veskarod
