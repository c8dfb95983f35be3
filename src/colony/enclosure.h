#pragma once

#include "world/utility.h"

namespace veskarod {

class GameMap;

// Whether closing `site` to walkers would shut a brother in: part the open
// ground around it so that a brother in play stands on a part other than
// the largest. Open ground is the walkable cells of the map; `site` counts
// as closed already. Floods the map only when the site's open neighbours
// fall apart into groups that do not touch.
bool would_shut_in_a_brother(const GameMap& map, Point site);

}  // namespace veskarod
