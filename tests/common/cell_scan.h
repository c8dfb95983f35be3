#pragma once

#include <map>
#include <string>
#include <vector>

#include "world/entity.h"
#include "world/game_map.h"
#include "world/rooms.h"

namespace veskarod::testing {

// Where each of `entities` stands, listed in the order given.
inline std::map<Point, std::vector<const Entity*>> by_cell(
    const std::vector<const Entity*>& entities) {
  std::map<Point, std::vector<const Entity*>> cells;
  for (const Entity* entity : entities) {
    cells[{entity->x, entity->y}].push_back(entity);
  }
  return cells;
}

// Every cell of the map, and every cell off it where an entity stands or a
// room lies, on which the map's lookups by cell disagree with a plain walk
// over its sets (its own, then each room's, in order) and its rooms: one line
// a disagreement. Empty when the map's index is exact.
inline std::vector<std::string> index_disagreements(const GameMap& map) {
  std::vector<const Entity*> own;
  for (const auto& entity : map.entities().entities()) {
    own.push_back(entity.get());
  }
  std::vector<const Entity*> all = own;
  for (const auto& room : map.rooms()) {
    for (const auto& entity : room->entities().entities()) {
      all.push_back(entity.get());
    }
  }
  const auto everywhere = by_cell(all);
  const auto own_cells = by_cell(own);
  std::vector<Point> cells;
  for (int y = 0; y < map.height; ++y) {
    for (int x = 0; x < map.width; ++x) {
      cells.push_back({x, y});
    }
  }
  for (const auto& [cell, here] : everywhere) {
    if (!map.in_bounds(cell.x, cell.y)) {
      cells.push_back(cell);
    }
  }
  for (const auto& room : map.rooms()) {
    for (const Point cell : room->tiles) {
      if (!map.in_bounds(cell.x, cell.y)) {
        cells.push_back(cell);
      }
    }
  }

  std::vector<std::string> disagreements;
  const auto disagree = [&](Point cell, const std::string& what) {
    disagreements.push_back("(" + std::to_string(cell.x) + "," + std::to_string(cell.y) +
                            "): " + what);
  };
  for (const Point cell : cells) {
    const auto found = everywhere.find(cell);
    const std::vector<const Entity*> expected =
        found == everywhere.end() ? std::vector<const Entity*>{} : found->second;
    if (map.get_entities_at_location(cell.x, cell.y) != expected) {
      disagree(cell, "entities");
    }
    const Entity* blocking = nullptr;
    for (const Entity* entity : expected) {
      if (entity->blocks_movement) {
        blocking = entity;
        break;
      }
    }
    if (map.get_blocking_entity_at_location(cell.x, cell.y) != blocking) {
      disagree(cell, "blocking entity");
    }
    const Entity* actor = nullptr;
    if (const auto mine = own_cells.find(cell); mine != own_cells.end()) {
      for (const Entity* entity : mine->second) {
        if (entity->is_actor() && entity->is_alive()) {
          actor = entity;
          break;
        }
      }
    }
    if (map.get_actor_at_location(cell.x, cell.y) != actor) {
      disagree(cell, "actor");
    }
    if (map.can_place_prop_in_tile(cell.x, cell.y) != expected.empty()) {
      disagree(cell, "free for a prop");
    }
    const Room* last_room = nullptr;
    for (const auto& room : map.rooms()) {
      if (room->is_point_in_room(cell)) {
        last_room = room.get();
      }
    }
    if (map.room_at(cell) != last_room) {
      disagree(cell, "room");
    }
  }
  return disagreements;
}

}  // namespace veskarod::testing
