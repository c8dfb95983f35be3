/*
 * Finds the cells of the monastery's rooms on a painted map and creates the rooms there. The
 * cloister is flood-filled from a given cell between fixed corners; a building is recognised by
 * its sign, and its floor is then grown from the cell of the sign's first letter. The map must
 * already have its engine, since the rooms are created through it.
 */
#include "shell/monastery_rooms.h"

#include <array>
#include <deque>

#include "colony/create_actions.h"
#include "shell/engine.h"
#include "world/game_map.h"
#include "world/room_holder.h"

namespace veskarod {

namespace {

struct Rectangle {
  Point first;
  Point last;

  bool holds(Point p) const {
    return first.x <= p.x && p.x <= last.x && first.y <= p.y && p.y <= last.y;
  }
};

// The bounds test comes first, so a cell off the map counts as not walkable and stops a region or
// floor at the map's edge.
bool is_walkable(const GameMap& map, Point p) {
  return map.in_bounds(p.x, p.y) && map.tile(p.x, p.y).walkable;
}

bool all_walkable(const GameMap& map, Point first, Point last) {
  for (const Point p : box_between(first, last)) {
    if (!is_walkable(map, p)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<Point> walkable_region(const GameMap& map, Point start, Point first, Point last) {
  const Rectangle bounds{first, last};
  std::vector<Point> region;
  if (!bounds.holds(start) || !is_walkable(map, start)) {
    return region;
  }
  const int width = last.x - first.x + 1;
  // One flag a cell, row by row: the garth's corners (33, 25) and (63, 47) give 31 * 23 = 713
  // flags, and cell (34, 26) has index 1 * 31 + 1 = 32.
  std::vector<bool> seen(static_cast<std::size_t>(width * (last.y - first.y + 1)), false);
  const auto mark = [&](Point p) {
    const auto at = static_cast<std::size_t>((p.y - first.y) * width + (p.x - first.x));
    const bool fresh = !seen[at];
    seen[at] = true;
    return fresh;
  };
  std::deque<Point> to_visit{start};
  mark(start);
  while (!to_visit.empty()) {
    const Point p = to_visit.front();
    to_visit.pop_front();
    region.push_back(p);
    for (const Point step : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
      const Point next{p.x + step.x, p.y + step.y};
      // mark() must come last: holds() keeps its index in range, and marking a cell as it is
      // queued keeps it from being queued twice.
      if (bounds.holds(next) && is_walkable(map, next) && mark(next)) {
        to_visit.push_back(next);
      }
    }
  }
  return region;
}

std::vector<Point> building_floor(const GameMap& map, Point seed) {
  if (!is_walkable(map, seed)) {
    return {};
  }
  // West, east, north, south: what each side's growth adds to the corners.
  constexpr std::array<std::array<int, 4>, 4> GROWTH{{
      {-1, 0, 0, 0},
      {0, 0, 1, 0},
      {0, -1, 0, 0},
      {0, 0, 0, 1},
  }};
  Rectangle floor{seed, seed};
  // Ends at the first round in which no side grows. A blocked side stays blocked, as its later,
  // longer strips still contain the cell that blocked it.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [west, north, east, south] : GROWTH) {
      const Rectangle wider{{floor.first.x + west, floor.first.y + north},
                            {floor.last.x + east, floor.last.y + south}};
      if (all_walkable(map, wider.first, wider.last)) {
        floor = wider;
        grew = true;
      }
    }
  }
  return box_between(floor.first, floor.last);
}

bool shows_sign(const GameMap& map, const Building& building) {
  for (std::size_t i = 0; i < building.sign.size(); ++i) {
    const Point at{building.sign_at.x + static_cast<int>(i), building.sign_at.y};
    const char letter = building.sign[i];
    if (!map.in_bounds(at.x, at.y)) {
      return false;
    }
    // In "CHAPTER HOUSE" the space has index 7, so cell (79, 33) may show anything, though it must
    // still lie on the map.
    if (letter != ' ' && map.tile(at.x, at.y).graphic.ch != letter) {
      return false;
    }
  }
  return true;
}

Room& add_monastery_rooms(GameMap& map, Point garth_cell) {
  // Created as a player's room is, so the message log tells each.
  Engine& engine = *map.engine;
  Room& cloister = create_room(engine, RoomType::CLOISTER,
                               walkable_region(map, garth_cell, GARTH_FIRST, GARTH_LAST));
  for (const Building& building : MONASTERY_BUILDINGS) {
    if (shows_sign(map, building)) {
      create_room(engine, building.type, building_floor(map, building.sign_at));
    }
  }
  return cloister;
}

}  // namespace veskarod
