#pragma once

#include <cstddef>
#include <vector>

#include "world/action.h"
#include "world/utility.h"

namespace veskarod {

class Engine;
class Entity;
class GameMap;

// Whether `cell` lies in a room the player placed, which the removal of all
// its cells takes away.
bool in_placed_room(const GameMap& map, Point cell);

// Takes away at once every room the player placed whose every cell is among
// `cells`, its entities leaving with it, and tells each in the message log;
// the rooms found at the start stay. The number of rooms taken away.
std::size_t remove_placed_rooms_within(Engine& engine, const std::vector<Point>& cells);

// Takes away the rooms the player placed within its cells when performed.
class RemovePlacedRoomsAction : public Action {
 public:
  RemovePlacedRoomsAction(Entity* entity, std::vector<Point> cells);
  void perform() override;

  std::vector<Point> cells;
};

}  // namespace veskarod
