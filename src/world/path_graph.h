#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "world/utility.h"

struct TCOD_Path;

namespace veskarod {

class PathGraph;

// One libtcod path finder over whatever graph it is handed. Searches on one
// object run one at a time; threads that search at once each use their own.
class PathSearch {
 public:
  // A finder for graphs of this size.
  PathSearch(int width, int height);
  ~PathSearch();
  PathSearch(const PathSearch&) = delete;
  PathSearch& operator=(const PathSearch&) = delete;

  // The least-cost path on `graph` from start to dest, both included. When
  // dest cannot be reached, or is the start itself, the path holds dest alone.
  // The graph must have this finder's size.
  std::vector<Point> find_path(const PathGraph& graph, Point start, Point dest);

 private:
  // What the step callback reads: set from the graph at each search.
  struct CostView {
    const std::int32_t* cells = nullptr;
    int width = 0;
  };
  static float step_cost(int from_x, int from_y, int to_x, int to_y, void* user_data);
  struct PathDeleter {
    void operator()(TCOD_Path* path) const;
  };

  int width_;
  int height_;
  // libtcod keeps the address it is given, so the view has a fixed home.
  std::unique_ptr<CostView> view_;
  std::unique_ptr<TCOD_Path, PathDeleter> path_;
};

// The path cost grid (x fastest) together with the eight-way graph over it.
// Entering a cell costs its value times 2 straight and times 3 diagonally; a
// cell of cost 0 is closed. The graph owns its grid and only changes it in
// place through rebuild, so a search can never read a grid that is gone.
class PathGraph {
 public:
  // A graph over `cost`, which must hold width times height cells.
  PathGraph(int width, int height, std::vector<std::int32_t> cost);
  ~PathGraph();
  PathGraph(const PathGraph&) = delete;
  PathGraph& operator=(const PathGraph&) = delete;

  // The same search as PathSearch::find_path, with the graph's own finder:
  // for the one thread that also rebuilds the graph, outside the plan phase.
  // A search changes its finder, so one made here in the plan phase, const
  // as the graph is, fails; the phase's searches have finders of their own.
  std::vector<Point> find_path(Point start, Point dest) const;

  // Rewrites the grid in place: `fill` gets every cell, in grid order. Counts
  // as a new grid for generation().
  template <typename Fill>
  void rebuild(Fill&& fill) {
    fill(std::span<std::int32_t>(cost_));
    ++generation_;
  }

  const std::vector<std::int32_t>& cost() const { return cost_; }
  // Changes at every rebuild: two searches with the same start, destination
  // and generation find the same path.
  std::uint64_t generation() const { return generation_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  std::vector<std::int32_t> cost_;
  std::uint64_t generation_ = 0;
  std::unique_ptr<PathSearch> own_search_;
};

}  // namespace veskarod
