#include "colony/enclosure.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "colony/ai.h"
#include "world/entity.h"
#include "world/game_map.h"
#include "world/reach.h"

namespace veskarod {

namespace {

// How many groups `cells` fall into, where cells next to one another (eight
// ways) are in one group.
std::size_t groups_of(const std::vector<Point>& cells) {
  std::vector<bool> grouped(cells.size(), false);
  std::size_t groups = 0;
  for (std::size_t first = 0; first < cells.size(); ++first) {
    if (grouped[first]) {
      continue;
    }
    ++groups;
    grouped[first] = true;
    std::vector<std::size_t> to_join{first};
    while (!to_join.empty()) {
      const Point at = cells[to_join.back()];
      to_join.pop_back();
      for (std::size_t other = 0; other < cells.size(); ++other) {
        if (!grouped[other] && chebyshev_distance(at, cells[other]) == 1) {
          grouped[other] = true;
          to_join.push_back(other);
        }
      }
    }
  }
  return groups;
}

// One part of the open ground: how many cells it has, and whether a brother
// in play stands on one.
struct Part {
  std::size_t cells = 0;
  bool holds_brother = false;
};

}  // namespace

bool would_shut_in_a_brother(const GameMap& map, Point site) {
  const auto open = [&](Point p) {
    return p != site && map.in_bounds(p.x, p.y) && map.tile(p.x, p.y).walkable;
  };
  std::vector<Point> around;
  for (const Point p : neighbours_of(site, Neighbourhood::MOORE)) {
    if (open(p)) {
      around.push_back(p);
    }
  }
  // Neighbours next to one another stay joined without the site: only
  // groups that do not touch may be parted by closing it.
  if (groups_of(around) <= 1) {
    return false;
  }
  std::vector<Part> parts;
  std::vector<bool> reached(around.size(), false);
  for (std::size_t start = 0; start < around.size(); ++start) {
    if (reached[start]) {
      continue;
    }
    Part part;
    visit_cells_reaching(map.width, map.height, {around[start]}, open, [&](Point p) {
      if (!open(p)) {
        return false;
      }
      ++part.cells;
      for (std::size_t i = 0; i < around.size(); ++i) {
        reached[i] = reached[i] || around[i] == p;
      }
      if (!part.holds_brother) {
        map.visit_entities_at(p.x, p.y, [&](const Entity& here) {
          part.holds_brother =
              part.holds_brother || (brother_of(here) != nullptr && map.entities().contains(here));
        });
      }
      return false;
    });
    parts.push_back(part);
  }
  const auto largest = std::max_element(
      parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.cells < b.cells; });
  return std::any_of(parts.begin(), parts.end(),
                     [&](const Part& part) { return &part != &*largest && part.holds_brother; });
}

}  // namespace veskarod
