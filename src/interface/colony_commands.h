#pragma once

#include <functional>

#include "world/utility.h"

namespace veskarod {

// What the colony's play mode asks of the colony. The mode knows the colony
// only through these, so whoever builds the mode hands in the colony's own
// functions; a copy serves every play mode made after a menu closes.
struct ColonyCommands {
  // The colony's pace: pause or resume, one step faster, one step slower.
  std::function<void()> toggle_pause;
  std::function<void()> faster;
  std::function<void()> slower;
  // Whether a wall, or a floor, can be ordered on the map cell.
  std::function<bool(Point map_cell)> can_build_wall;
  std::function<bool(Point map_cell)> can_build_floor;
  // Orders a wall, or a floor, on the map cell; false when the colony refuses
  // the order.
  std::function<bool(Point map_cell)> order_wall;
  std::function<bool(Point map_cell)> order_floor;
};

}  // namespace veskarod
