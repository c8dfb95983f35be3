#pragma once

#include <cstddef>
#include <map>
#include <optional>

#include "world/tile_types.h"
#include "world/utility.h"

namespace veskarod {

// What the grounds had on each cell the colony has built on, as it was before
// the build: plain data, so that taking the build down gives the cell back
// exactly (its tile, its wear and its original background) and a saved game
// can keep it.
class OriginalGround {
 public:
  // Keeps `ground` as what `cell` had before it was built on; a cell built on
  // already keeps the record it has.
  void keep(Point cell, const tile_dt& ground) { cells_.try_emplace(cell, ground); }
  // What `cell` had before it was built on; none where the colony built
  // nothing.
  std::optional<tile_dt> find(Point cell) const;
  bool contains(Point cell) const { return cells_.contains(cell); }
  // What `cell` had, taken off the record; none where the colony built nothing.
  std::optional<tile_dt> take(Point cell);

  // Every cell on the record, in cell order, with what it had.
  const std::map<Point, tile_dt>& cells() const { return cells_; }
  std::size_t size() const { return cells_.size(); }

 private:
  std::map<Point, tile_dt> cells_;
};

}  // namespace veskarod
