#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "world/utility.h"

struct TCOD_Path;

namespace veskarod {

// Eight-way least-cost search over a grid of step costs (x fastest). Entering
// a cell costs its value times 2 straight and times 3 diagonally; a cell of
// cost 0 is closed. The graph reads the grid it is given on every search, so it
// follows the grid's changes without being rebuilt.
class PathGraph {
 public:
  PathGraph(int width, int height, const std::vector<std::int32_t>& cost);
  ~PathGraph();
  PathGraph(const PathGraph&) = delete;
  PathGraph& operator=(const PathGraph&) = delete;

  // The path from start to dest, both included. When dest cannot be reached,
  // or is the start itself, the path holds dest alone.
  std::vector<Point> find_path(Point start, Point dest) const;

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  struct CostView {
    const std::int32_t* cells;
    int width;
  };
  static float step_cost(int from_x, int from_y, int to_x, int to_y, void* user_data);
  struct PathDeleter {
    void operator()(TCOD_Path* path) const;
  };

  int width_;
  int height_;
  std::unique_ptr<CostView> view_;
  std::unique_ptr<TCOD_Path, PathDeleter> path_;
};

}  // namespace veskarod
