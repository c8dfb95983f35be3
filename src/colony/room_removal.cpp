/*
 * Takes away rooms the player placed, judged by the cells chosen. A room goes only as a whole, and
 * rooms without the placed_by_player flag are passed over however many of their cells are chosen.
 */
#include "colony/room_removal.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "platform/plan_phase.h"
#include "shell/engine.h"
#include "world/game_map.h"
#include "world/rooms.h"

namespace veskarod {

bool in_placed_room(const GameMap& map, Point cell) {
  return std::any_of(map.rooms().begin(), map.rooms().end(), [cell](const auto& room) {
    return room->placed_by_player && room->is_point_in_room(cell);
  });
}

std::size_t remove_placed_rooms_within(Engine& engine, const std::vector<Point>& cells) {
  plan_phase::check("rooms taken away");
  GameMap& map = *engine.game_map;
  // A set, as each tile of each room is looked up in it; cells given twice make no difference.
  const std::set<Point> chosen(cells.begin(), cells.end());
  std::size_t removed = 0;
  for (const auto& room : map.rooms()) {
    // With three of a room's four cells chosen this is false and the room stays whole.
    const bool covered = std::all_of(room->tiles.begin(), room->tiles.end(),
                                     [&chosen](Point cell) { return chosen.contains(cell); });
    if (!room->placed_by_player || !covered) {
      continue;
    }
    const std::string name = room->name();
    map.room_holder.remove_room(*room);
    engine.log_message("Removed the " + name);
    ++removed;
  }
  return removed;
}

RemovePlacedRoomsAction::RemovePlacedRoomsAction(Entity* acting, std::vector<Point> chosen)
    : Action(acting), cells(std::move(chosen)) {}

void RemovePlacedRoomsAction::perform() { remove_placed_rooms_within(engine(), cells); }

}  // namespace veskarod
