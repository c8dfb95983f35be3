#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "world/entity.h"

namespace veskarod {

class GameMap;
class Room;

// The colony's worker: an `@` in the ochre of an undyed habit, which a
// player tells apart from the white `@` of the player. Like every prototype
// it has no behaviour; spawn_brothers gives each copy one, and a name.
extern const Actor brother_prototype;

// The name of the brother made `index`-th: "Brother Anselm", "Brother Bede"
// and so on through a list of monastic names, then the list again with a
// number ("Brother Anselm 2").
std::string brother_name(std::size_t index);

// Spawns `count` copies of the brother prototype on the map, each named by
// brother_name in order and driven by a Brother behaviour, each on a cell of
// `room` drawn uniformly (one random draw a brother) from those that lie on
// the map, are walkable and hold nothing that blocks. Brothers may share a
// cell: actors never block. Throws std::invalid_argument when brothers are
// asked for and the room has no such cell.
std::vector<Actor*> spawn_brothers(GameMap& map, const Room& room, std::size_t count);

}  // namespace veskarod
