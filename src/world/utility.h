#pragma once

#include <array>
#include <compare>
#include <vector>

namespace veskarod {

// A cell position: x to the right, y downward.
struct Point {
  int x = 0;
  int y = 0;
  friend constexpr auto operator<=>(const Point&, const Point&) = default;
};

enum class Neighbourhood { VON_NEUMANN, MOORE };

// The neighbours of a point in their fixed order; points off the map included.
std::vector<Point> neighbours_of(Point position, Neighbourhood neighbourhood);

// Cells from the smaller to the larger column, both included, on row y.
std::vector<Point> horizontal_line_between(int start_x, int end_x, int y);

// Cells from the smaller to the larger row, both included, in column x.
std::vector<Point> vertical_line_between(int start_y, int end_y, int x);

// Every cell of the rectangle with the two corners, column by column.
std::vector<Point> box_between(Point start, Point end);

// max(|dx|, |dy|).
int chebyshev_distance(Point a, Point b);

}  // namespace veskarod
