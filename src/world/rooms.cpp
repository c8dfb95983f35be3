/*
 * Rooms answer questions of place from the list of cells they were built with, and keep the
 * entities spawned in them in their own entity_holder.
 */
#include "world/rooms.h"

#include <algorithm>
#include <stdexcept>

#include "platform/random_source.h"
#include "world/entity.h"

namespace veskarod {

std::vector<RoomType> get_room_types() {
  // NONE and CLOISTER are left out, though both have names below.
  return {RoomType::QUIRE,     RoomType::CHAPTER_HOUSE, RoomType::REFECTORY,
          RoomType::CELLARIUM, RoomType::DORMITORY,     RoomType::FARM};
}

Room::Room(GameMap& map, RoomType room_type, std::vector<Point> cells)
    : landscape(&map), type(room_type), tiles(std::move(cells)) {}

Room::~Room() = default;

std::string Room::get_room_name(RoomType room_type) {
  switch (room_type) {
    case RoomType::NONE:
      return "None";
    case RoomType::QUIRE:
      return "Quire";
    case RoomType::CHAPTER_HOUSE:
      return "Chapter House";
    case RoomType::REFECTORY:
      return "Refectory";
    case RoomType::CELLARIUM:
      return "Cellarium";
    case RoomType::DORMITORY:
      return "Dormitory";
    case RoomType::CLOISTER:
      return "Cloister";
    case RoomType::FARM:
      return "Farm";
  }
  // Reached only by a value outside the enumeration, as each enumerator returns above.
  return "None";
}

Point Room::get_random_point_in_room() const {
  if (tiles.empty()) {
    throw std::logic_error("a room without cells has no random point");
  }
  // Both ends of the draw are included: four cells give 0 to 3. An empty room would ask for 0 to
  // -1, hence the throw.
  const int index = random_source::uniform_int(0, static_cast<int>(tiles.size()) - 1);
  return tiles[static_cast<std::size_t>(index)];
}

// Searches cell by cell, so the cost grows with the room.
bool Room::is_point_in_room(Point point) const {
  return std::find(tiles.begin(), tiles.end(), point) != tiles.end();
}

Entity& Room::spawn_entity(const Entity& entity, int x, int y) {
  return entity_holder.add(entity.spawn_in_room(x, y));
}

Farm::Farm(GameMap& map, std::vector<Point> cells) : Room(map, RoomType::FARM, std::move(cells)) {}

}  // namespace veskarod
