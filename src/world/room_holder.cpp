/*
 * Keeps the rooms and a parallel list of their ranks in step, and mirrors both onto the map's cell
 * index once index_into has set one, which must come before the first room is added. A new room
 * goes in at the next rank; a removed one moves to a waiting list that owns it until
 * destroy_removed. Cell lookups ask the index when there is one and otherwise scan the rooms.
 */
#include "world/room_holder.h"

#include <algorithm>
#include <cstddef>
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
  // Ranks grow and are not reused, so appending keeps ranks_ sorted for the binary search in
  // last_room_at.
  const int rank = next_rank_++;
  if (index_ != nullptr) {
    room->entity_holder.index_into(*index_, rank);
    index_->cover(room->tiles, rank);
  }
  rooms_.push_back(std::move(room));
  ranks_.push_back(rank);
  return *rooms_.back();
}

void Rooms::index_into(CellIndex& index) {
  if (!rooms_.empty() || index_ != nullptr) {
    throw std::logic_error("rooms are listed on a cell index before the first is added");
  }
  index_ = &index;
}

bool Rooms::remove_room(const Room& room) {
  plan_phase::check("a room taken away");
  const auto found = std::find_if(rooms_.begin(), rooms_.end(),
                                  [&](const Slot& held) { return held.get() == &room; });
  if (found == rooms_.end()) {
    return false;
  }
  const auto place = static_cast<std::size_t>(found - rooms_.begin());
  const int rank = ranks_[place];
  Room& leaving = **found;
  while (leaving.entity_holder.size() > 0) {
    leaving.entity_holder.remove_entity(leaving.entity_holder.at(0));
  }
  // Ownership moves out before the erase, which would otherwise destroy the room; its tiles are
  // still read below.
  removed_.push_back(std::move(underlying(*found)));
  rooms_.erase(found);
  ranks_.erase(ranks_.begin() + static_cast<std::ptrdiff_t>(place));
  if (index_ != nullptr) {
    // Each cell falls back to the last of the rooms still covering it.
    index_->uncover(removed_.back()->tiles, rank, [this](Point cell) {
      // Both lists have already lost the leaving room, so it cannot be found again and i names the
      // same room in each.
      for (std::size_t i = rooms_.size(); i-- > 0;) {
        if (rooms_[i]->is_point_in_room(cell)) {
          return ranks_[i];
        }
      }
      return -1;
    });
  }
  return true;
}

const Room* Rooms::last_room_at(Point cell) const {
  if (index_ != nullptr) {
    const int rank = index_->last_room_at(cell);
    // Room ranks start at 1; the map's own set has 0, and a cell left without rooms was given -1.
    if (rank <= 0) {
      return nullptr;
    }
    // Ranks may have gaps: once rank 2 of 1, 2, 3 has left, rank 3 is found at position 1.
    const auto found = std::lower_bound(ranks_.begin(), ranks_.end(), rank);
    return rooms_[static_cast<std::size_t>(found - ranks_.begin())].get();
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
