#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/propagate_const.h"
#include "world/rooms.h"

namespace veskarod {

class CellIndex;

// The map's rooms, in the order they were added. Const rooms hand out only
// const rooms. A room taken away leaves the list at once, but lives on, its
// entities taken out of play with it, until destroy_removed: nothing is
// destroyed under a turn that may still hold it.
class Rooms {
 public:
  using Slot = propagate_const<std::unique_ptr<Room>>;

  Rooms() = default;
  // Rooms leave one by one, never all at once by replacing the holder.
  Rooms(const Rooms&) = delete;
  Rooms& operator=(const Rooms&) = delete;

  // Lists the rooms' cells and their entities on the map's `index`, as the
  // holders ranked after the map's own set (ranked 0), in the rooms' order.
  void index_into(CellIndex& index);

  // Makes the room (a Farm for FARM), appends it and reports it on stdout.
  Room& add_room(RoomType room_type, GameMap& landscape, std::vector<Point> tiles);
  // The same without the report: a room a resumed colony already had.
  Room& resume_room(RoomType room_type, GameMap& landscape, std::vector<Point> tiles);
  // Takes `room` off the list, and its entities out of its set; false, and
  // nothing changes, when the holder does not list it. The cells it covered
  // lie in the rooms that covered them before, if any.
  bool remove_room(const Room& room);
  // Destroys the rooms taken away since the last call.
  void destroy_removed() { removed_.clear(); }
  // The first room of that type, or none.
  Room* get_room(RoomType room_type);
  const Room* get_room(RoomType room_type) const;
  // The room added last of those that hold `cell`, or none.
  const Room* last_room_at(Point cell) const;

  // The rooms in order. Writable rooms come as a list of the caller's own,
  // so that what is done to the list leaves the holder alone.
  std::vector<propagate_const<Room*>> rooms() { return pointers_to(rooms_); }
  std::span<const Slot> rooms() const { return rooms_; }

 private:
  std::vector<Slot> rooms_;
  // Each listed room's holder rank on the index, ascending: a room keeps its
  // rank for life, so the ranks of the rooms after a removed one stay as
  // their entities were listed with.
  std::vector<int> ranks_;
  int next_rank_ = 1;
  std::vector<std::unique_ptr<Room>> removed_;
  propagate_const<CellIndex*> index_ = nullptr;
};

}  // namespace veskarod
