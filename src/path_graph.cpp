/*
 * Finds paths over a cost grid owned by the caller, using libtcod's path finder. The finder calls
 * step_cost, which reads the grid through the view, so later changes to cell values count in the
 * next search.
 */
#include "path_graph.h"

#include <libtcod/path.h>

#include <stdexcept>

namespace veskarod {

namespace {
// libtcod multiplies the value for a diagonal step by this factor: 2 becomes 3.
constexpr float DIAGONAL_FACTOR = 1.5f;
}  // namespace

// libtcod calls this for every neighbour it looks at: keep it to one read.
float PathGraph::step_cost(int, int, int to_x, int to_y, void* user_data) {
  const auto* view = static_cast<const CostView*>(user_data);
  return static_cast<float>(view->cells[to_y * view->width + to_x] * 2);
}

void PathGraph::PathDeleter::operator()(TCOD_Path* path) const { TCOD_path_delete(path); }

// Only a pointer to the cells is kept: the vector must outlive the graph and must not reallocate.
// The view sits on the heap so that the address given to libtcod stays valid.
PathGraph::PathGraph(int width, int height, const std::vector<std::int32_t>& cost)
    : width_(width),
      height_(height),
      view_(std::make_unique<CostView>(CostView{cost.data(), width})) {
  if (cost.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    throw std::invalid_argument("cost grid does not match the graph size");
  }
  path_.reset(
      TCOD_path_new_using_function(width, height, &step_cost, view_.get(), DIAGONAL_FACTOR));
  if (!path_) {
    throw std::runtime_error("could not create the path finder");
  }
}

PathGraph::~PathGraph() = default;

std::vector<Point> PathGraph::find_path(Point start, Point dest) const {
  if (start != dest && TCOD_path_compute(path_.get(), start.x, start.y, dest.x, dest.y)) {
    // libtcod's path leaves out its origin, so the start is added first.
    std::vector<Point> path{start};
    const int size = TCOD_path_size(path_.get());
    path.reserve(static_cast<std::size_t>(size) + 1);
    for (int i = 0; i < size; ++i) {
      Point p;
      TCOD_path_get(path_.get(), i, &p.x, &p.y);
      path.push_back(p);
    }
    return path;
  }
  // Both an unreachable goal and start == dest end here, so a one-point result does not prove
  // arrival.
  return {dest};
}

}  // namespace veskarod
