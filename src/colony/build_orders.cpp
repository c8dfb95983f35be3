/*
 * Answers, without changing the map, which cells can take an ordered wall, floor, prop, room or
 * removal, and where the builder stands. The answers are combined from small tests of bounds,
 * ground, props, blockers and waiting markers. Walls and removals are also refused when their list
 * of work places comes out empty.
 */
#include "colony/build_orders.h"

#include <algorithm>

#include "world/entity.h"
#include "world/game_map.h"

namespace veskarod {

namespace {
bool holds_prop(const GameMap& map, Point cell) {
  const std::vector<const Entity*> here = map.get_entities_at_location(cell.x, cell.y);
  return std::any_of(here.begin(), here.end(), [](const Entity* e) { return e->is_prop(); });
}

bool walkable(const GameMap& map, Point cell) {
  // The bounds test must come first, since it keeps cells off the map from reaching the tile
  // lookup. The other tests here lean on this order by calling walkable before anything else.
  return map.in_bounds(cell.x, cell.y) && map.tile(cell.x, cell.y).walkable;
}

bool open_ground(const GameMap& map, Point cell) {
  return walkable(map, cell) && !holds_prop(map, cell);
}

bool has_waiting_job(const GameMap& map, Point cell) {
  const std::vector<const Entity*> here = map.get_entities_at_location(cell.x, cell.y);
  return std::any_of(here.begin(), here.end(),
                     [](const Entity* e) { return e->is_type(EntityID::PENDING_JOB); });
}
}  // namespace

bool can_stand_on(const GameMap& map, Point cell) {
  return walkable(map, cell) && map.get_blocking_entity_at_location(cell.x, cell.y) == nullptr;
}

std::vector<Point> wall_work_places(const GameMap& map, Point cell) {
  std::vector<Point> places;
  // Diagonal neighbours count too: a cell in the open has eight places, and six when one neighbour
  // is blocked and another holds a waiting marker.
  for (const Point p : map.get_neighbouring_tiles(cell, Neighbourhood::MOORE)) {
    if (can_stand_on(map, p) && !has_waiting_job(map, p)) {
      places.push_back(p);
    }
  }
  return places;
}

bool can_take_wall(const GameMap& map, Point cell) {
  return open_ground(map, cell) && !wall_work_places(map, cell).empty();
}

bool can_take_floor(const GameMap& map, Point cell) { return open_ground(map, cell); }

bool can_take_prop(const GameMap& map, Point cell) {
  return walkable(map, cell) && map.can_place_prop_in_tile(cell.x, cell.y);
}

bool can_take_room(const GameMap& map, Point cell) { return walkable(map, cell); }

const Entity* built_on(const GameMap& map, Point cell) {
  // A cell without an entry here counts as never built on, so a wall standing there otherwise is
  // not reported and its removal cannot be ordered.
  if (!map.original_ground.contains(cell)) {
    return nullptr;
  }
  // What the colony builds is one prop a cell, a wall, a floor or a door or
  // pillar; what came there since (a waiting job's marker, a find dug up on
  // a floor) is no build.
  for (const Entity* here : map.get_entities_at_location(cell.x, cell.y)) {
    if (here->is_prop() && (here->is_type(EntityID::WALL) || here->is_type(EntityID::FLOOR) ||
                            here->is_type(EntityID::DOOR))) {
      return here;
    }
  }
  return nullptr;
}

std::vector<Point> removal_work_places(const GameMap& map, Point cell) {
  const Entity* built = built_on(map, cell);
  if (built == nullptr) {
    return {};
  }
  if (built->is_type(EntityID::WALL)) {
    return wall_work_places(map, cell);
  }
  return {cell};
}

bool can_take_removal(const GameMap& map, Point cell) {
  // The marker test looks at the cell itself. The empty list then covers two refusals at once:
  // nothing built here, or a wall with no free neighbour to work from.
  return map.in_bounds(cell.x, cell.y) && !has_waiting_job(map, cell) &&
         !removal_work_places(map, cell).empty();
}

}  // namespace veskarod
