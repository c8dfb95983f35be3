/*
 * Works out sets of cells and distances on plain integer points, with no map and no bounds check.
 * The line and box functions order their ends themselves, so the ends may be given either way
 * round, and equal ends yield a single cell.
 */
#include "world/utility.h"

#include <algorithm>
#include <cstdlib>

namespace veskarod {

std::vector<Point> neighbours_of(Point p, Neighbourhood neighbourhood) {
  if (neighbourhood == Neighbourhood::VON_NEUMANN) {
    return {{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}};
  }
  return {{p.x - 1, p.y - 1}, {p.x, p.y - 1},     {p.x + 1, p.y - 1}, {p.x - 1, p.y},
          {p.x + 1, p.y},     {p.x - 1, p.y + 1}, {p.x, p.y + 1},     {p.x + 1, p.y + 1}};
}

std::vector<Point> horizontal_line_between(int start_x, int end_x, int y) {
  std::vector<Point> cells;
  for (int x = std::min(start_x, end_x); x <= std::max(start_x, end_x); ++x) {
    cells.push_back({x, y});
  }
  return cells;
}

std::vector<Point> vertical_line_between(int start_y, int end_y, int x) {
  std::vector<Point> cells;
  for (int y = std::min(start_y, end_y); y <= std::max(start_y, end_y); ++y) {
    cells.push_back({x, y});
  }
  return cells;
}

std::vector<Point> box_between(Point start, Point end) {
  std::vector<Point> cells;
  // From (2, 1) to (1, 2) the cells are (1, 1), (1, 2), (2, 1), (2, 2).
  for (int x = std::min(start.x, end.x); x <= std::max(start.x, end.x); ++x) {
    for (int y = std::min(start.y, end.y); y <= std::max(start.y, end.y); ++y) {
      cells.push_back({x, y});
    }
  }
  return cells;
}

int chebyshev_distance(Point a, Point b) {
  // (1, 1) and (4, 3) give max(3, 2) = 3.
  return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

}  // namespace veskarod
