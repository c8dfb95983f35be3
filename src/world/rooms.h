#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/propagate_const.h"
#include "world/entity_holder.h"
#include "world/utility.h"

namespace veskarod {

class Entity;
class GameMap;

enum class RoomType {
  NONE = 1,
  QUIRE = 2,
  CHAPTER_HOUSE = 3,
  REFECTORY = 4,
  CELLARIUM = 5,
  DORMITORY = 6,
  CLOISTER = 7,
  FARM = 8
};

// The six types a player can place, in menu order.
std::vector<RoomType> get_room_types();

// A named area of the monastery with entities of its own.
class Room {
 public:
  Room(GameMap& landscape, RoomType room_type, std::vector<Point> tiles);
  virtual ~Room();

  static std::string get_room_name(RoomType room_type);

  std::string name() const { return get_room_name(type); }
  const EntityHolder& entities() const { return entity_holder; }
  // A uniformly chosen cell of the room; the room must have cells.
  Point get_random_point_in_room() const;
  bool is_point_in_room(Point point) const;
  // Adds a copy of `entity` standing at (x, y) to the room's own set.
  Entity& spawn_entity(const Entity& entity, int x, int y);
  virtual void update() {}

  // Const with the room: a const room reaches a const map.
  propagate_const<GameMap*> landscape;
  RoomType type;
  // Fixed for the room's life: the map's index of rooms by cell relies on it.
  const std::vector<Point> tiles;
  EntityHolder entity_holder;
  // Placed by the player's order, rather than found on the grounds at the
  // start: only such a room can be taken away again.
  bool placed_by_player = false;
};

// A field that is farmed; so far a room like any other, of type FARM.
class Farm : public Room {
 public:
  Farm(GameMap& landscape, std::vector<Point> tiles);
};

}  // namespace veskarod
