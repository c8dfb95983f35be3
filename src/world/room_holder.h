#pragma once

#include <memory>
#include <vector>

#include "world/rooms.h"

namespace veskarod {

// The map's rooms, in the order they were added.
class Rooms {
 public:
  // Makes the room (a Farm for FARM), appends it and reports it on stdout.
  Room& add_room(RoomType room_type, GameMap& landscape, std::vector<Point> tiles);
  // The first room of that type, or none.
  Room* get_room(RoomType room_type) const;

  const std::vector<std::unique_ptr<Room>>& rooms() const { return rooms_; }

 private:
  std::vector<std::unique_ptr<Room>> rooms_;
};

}  // namespace veskarod
