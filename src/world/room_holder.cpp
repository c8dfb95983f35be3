#include "world/room_holder.h"

#include <utility>

#include "platform/diagnostics.h"
#include "platform/plan_phase.h"

namespace veskarod {

Room& Rooms::add_room(RoomType room_type, GameMap& landscape, std::vector<Point> tiles) {
  std::unique_ptr<Room> room;
  if (room_type == RoomType::FARM) {
    room = std::make_unique<Farm>(landscape, std::move(tiles));
  } else {
    room = std::make_unique<Room>(landscape, room_type, std::move(tiles));
  }
  plan_phase::check("a new room");
  rooms_.push_back(std::move(room));
  print_diagnostic("Created a new " + rooms_.back()->name());
  return *rooms_.back();
}

const Room* Rooms::get_room(RoomType room_type) const {
  for (const auto& room : rooms_) {
    if (room->type == room_type) {
      return room.get();
    }
  }
  return nullptr;
}

Room* Rooms::get_room(RoomType room_type) {
  // The rooms are not const here.
  return const_cast<Room*>(std::as_const(*this).get_room(room_type));
}

}  // namespace veskarod
