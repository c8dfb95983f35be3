#include "world/room_holder.h"

#include <stdexcept>
#include <utility>

#include "platform/diagnostics.h"
#include "platform/plan_phase.h"
#include "world/cell_index.h"

namespace veskarod {

Room& Rooms::add_room(RoomType room_type, GameMap& landscape, std::vector<Point> tiles) {
  Room& room = resume_room(room_type, landscape, std::move(tiles));
  print_diagnostic("Created a new " + room.name());
  return room;
}

Room& Rooms::resume_room(RoomType room_type, GameMap& landscape, std::vector<Point> tiles) {
  std::unique_ptr<Room> room;
  if (room_type == RoomType::FARM) {
    room = std::make_unique<Farm>(landscape, std::move(tiles));
  } else {
    room = std::make_unique<Room>(landscape, room_type, std::move(tiles));
  }
  plan_phase::check("a new room");
  if (index_ != nullptr) {
    const int rank = static_cast<int>(rooms_.size()) + 1;
    room->entity_holder.index_into(*index_, rank);
    index_->cover(room->tiles, rank);
  }
  rooms_.push_back(std::move(room));
  return *rooms_.back();
}

void Rooms::index_into(CellIndex& index) {
  if (!rooms_.empty() || index_ != nullptr) {
    throw std::logic_error("rooms are listed on a cell index before the first is added");
  }
  index_ = &index;
}

const Room* Rooms::last_room_at(Point cell) const {
  if (index_ != nullptr) {
    const int rank = index_->last_room_at(cell);
    return rank > 0 ? rooms_[static_cast<std::size_t>(rank - 1)].get() : nullptr;
  }
  const Room* last = nullptr;
  for (const auto& room : rooms_) {
    if (room->is_point_in_room(cell)) {
      last = room.get();
    }
  }
  return last;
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
