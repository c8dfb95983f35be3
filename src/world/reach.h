#pragma once

#include <cstddef>
#include <vector>

#include "world/utility.h"

namespace veskarod {

// The cells of a `width` x `height` grid from which a mover can reach one of
// `goals`, stepping eight ways as the path search does: onto a cell that
// `open(cell)` allows, from any cell next to it, wherever it stands itself.
// Calls `visit(cell)` for each goal and then for each cell from which a cell
// visited before can be entered in one step, breadth first and each cell
// once, until a visit returns true; returns whether one did. A goal that is
// not open is visited, as a mover standing on it has reached it, but leads
// nowhere; cells off the grid are never visited.
template <typename Open, typename Visit>
bool visit_cells_reaching(int width, int height, const std::vector<Point>& goals, Open&& open,
                          Visit&& visit) {
  const auto on_grid = [&](Point p) { return 0 <= p.x && p.x < width && 0 <= p.y && p.y < height; };
  std::vector<bool> seen(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::vector<Point> frontier;
  // Marks the cell seen and visits it; an open one leads on to its neighbours.
  const auto reach = [&](Point p) {
    std::vector<bool>::reference mark =
        seen[static_cast<std::size_t>(p.y) * static_cast<std::size_t>(width) +
             static_cast<std::size_t>(p.x)];
    if (mark) {
      return false;
    }
    mark = true;
    if (visit(p)) {
      return true;
    }
    if (open(p)) {
      frontier.push_back(p);
    }
    return false;
  };
  for (const Point goal : goals) {
    if (on_grid(goal) && reach(goal)) {
      return true;
    }
  }
  for (std::size_t next = 0; next < frontier.size(); ++next) {
    const Point at = frontier[next];
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const Point p{at.x + dx, at.y + dy};
        if ((dx != 0 || dy != 0) && on_grid(p) && reach(p)) {
          return true;
        }
      }
    }
  }
  return false;
}

}  // namespace veskarod
