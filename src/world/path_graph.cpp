#include "world/path_graph.h"

#include <libtcod/path.h>

#include <stdexcept>

#include "platform/plan_phase.h"

namespace veskarod {

namespace {
// libtcod multiplies the value for a diagonal step by this factor. The search
// runs on half the costs, 1 straight and 1.5 diagonally per unit of cell cost:
// every path costs half as much, so the cheapest paths are the same as at 2
// and 3, while libtcod's heuristic (the straight-line distance in cells) is
// then as close below the true cost as it can be without overestimating. At
// 2 and 3 it is off by half and the search opens many more cells.
constexpr float DIAGONAL_FACTOR = 1.5f;
}  // namespace

// libtcod calls this for every neighbour it looks at: keep it to one read.
// Cost 0 comes back as 0, which libtcod takes as a closed cell.
float PathSearch::step_cost(int, int, int to_x, int to_y, void* user_data) {
  const auto* view = static_cast<const CostView*>(user_data);
  return static_cast<float>(view->cells[to_y * view->width + to_x]);
}

void PathSearch::PathDeleter::operator()(TCOD_Path* path) const { TCOD_path_delete(path); }

PathSearch::PathSearch(int width, int height)
    : width_(width), height_(height), view_(std::make_unique<CostView>()) {
  path_.reset(
      TCOD_path_new_using_function(width, height, &step_cost, view_.get(), DIAGONAL_FACTOR));
  if (!path_) {
    throw std::runtime_error("could not create the path finder");
  }
}

PathSearch::~PathSearch() = default;

std::vector<Point> PathSearch::find_path(const PathGraph& graph, Point start, Point dest) {
  if (graph.width() != width_ || graph.height() != height_) {
    throw std::invalid_argument("the path finder and the graph differ in size");
  }
  *view_ = CostView{graph.cost().data(), width_};
  if (start != dest && TCOD_path_compute(path_.get(), start.x, start.y, dest.x, dest.y)) {
    std::vector<Point> path{start};
    const int size = TCOD_path_size(path_.get());
    path.reserve(static_cast<std::size_t>(size) + 1);
    // Walking hands out the steps in order at one list pop each, where
    // TCOD_path_get would retrace the path from its start for every index.
    Point p;
    while (TCOD_path_walk(path_.get(), &p.x, &p.y, false)) {
      path.push_back(p);
    }
    return path;
  }
  return {dest};
}

PathGraph::PathGraph(int width, int height, std::vector<std::int32_t> cost)
    : width_(width), height_(height), cost_(std::move(cost)) {
  if (cost_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    throw std::invalid_argument("cost grid does not match the graph size");
  }
  own_search_ = std::make_unique<PathSearch>(width, height);
}

PathGraph::~PathGraph() = default;

std::vector<Point> PathGraph::find_path(Point start, Point dest) const {
  plan_phase::check("a search with the graph's own finder");
  return own_search_->find_path(*this, start, dest);
}

}  // namespace veskarod
