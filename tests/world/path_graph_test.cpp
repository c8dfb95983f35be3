/*
 * Checks PathGraph and PathSearch against a plain Dijkstra and on small hand-made grids. The
 * random test compares the returned path's recomputed cost with the Dijkstra optimum, not its
 * cells, because several paths can share the least cost. Grids are row-major, y * width + x, and a
 * cost of 0 marks a cell that cannot be entered. The other tests pin the answer when there is no
 * route, which is the destination alone, and what a rebuild changes.
 */
#include "world/path_graph.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <queue>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/random_source.h"

namespace veskarod {
namespace {

// The cost of walking a path: each entered cell's cost times 2 straight, 3 diagonally.
long path_cost(const std::vector<std::int32_t>& cost, int width, const std::vector<Point>& path) {
  long total = 0;
  // Starts at 1 because the start cell is never entered, so its cost is not paid. Entering a cell
  // of cost 3 adds 6 straight and 9 diagonally.
  for (std::size_t i = 1; i < path.size(); ++i) {
    const bool diagonal = path[i].x != path[i - 1].x && path[i].y != path[i - 1].y;
    total += cost[static_cast<std::size_t>(path[i].y * width + path[i].x)] * (diagonal ? 3 : 2);
  }
  return total;
}

// Dijkstra over the same eight-way graph: the known best.
long best_cost(const std::vector<std::int32_t>& cost, int width, int height, Point from, Point to) {
  std::vector<long> distance(cost.size(), std::numeric_limits<long>::max());
  using Entry = std::pair<long, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  distance[static_cast<std::size_t>(from.y * width + from.x)] = 0;
  open.push({0, from.y * width + from.x});
  while (!open.empty()) {
    const auto [d, at] = open.top();
    open.pop();
    // An improved cell is pushed again and its older entry stays queued; this drops the entry that
    // is now too long.
    if (d > distance[static_cast<std::size_t>(at)]) continue;
    const int x = at % width;
    const int y = at / width;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx;
        const int ny = y + dy;
        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
        const int next = ny * width + nx;
        const std::int32_t c = cost[static_cast<std::size_t>(next)];
        // Only the entered cell is tested, so a diagonal step between two walls is allowed.
        if (c == 0) continue;
        const long nd = d + c * ((dx != 0 && dy != 0) ? 3 : 2);
        if (nd < distance[static_cast<std::size_t>(next)]) {
          distance[static_cast<std::size_t>(next)] = nd;
          open.push({nd, next});
        }
      }
    }
  }
  // Still the maximum of long if no route reached the cell; the random test relies on that value.
  return distance[static_cast<std::size_t>(to.y * width + to.x)];
}

bool steps_are_adjacent(const std::vector<Point>& path) {
  for (std::size_t i = 1; i < path.size(); ++i) {
    if (std::abs(path[i].x - path[i - 1].x) > 1 || std::abs(path[i].y - path[i - 1].y) > 1) {
      return false;
    }
  }
  return true;
}

TEST(PathGraph, FindsTheLeastCostPathOverVaryingCosts) {
  constexpr int width = 60;
  constexpr int height = 40;
  random_source::seed(11);
  for (int round = 0; round < 20; ++round) {
    std::vector<std::int32_t> cost(width * height);
    for (auto& c : cost) {
      const double r = random_source::uniform();
      // With draws spread evenly over 0 to 1, about 15% of cells are walls, 10% cost 1001, 25%
      // cost 3 and half cost 1.
      c = r < 0.15 ? 0 : (r < 0.25 ? 1001 : (r < 0.5 ? 3 : 1));
    }
    const Point from{0, 0};
    const Point to{width - 1, height - 1};
    // Both ends are forced open, since a walled destination could never be entered.
    cost[0] = 1;
    cost[cost.size() - 1] = 1;
    const PathGraph graph(width, height, cost);
    const long best = best_cost(cost, width, height, from, to);
    const std::vector<Point> path = graph.find_path(from, to);
    if (best == std::numeric_limits<long>::max()) {
      EXPECT_EQ(path, (std::vector<Point>{to}));
      continue;
    }
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path.front(), from);
    EXPECT_EQ(path.back(), to);
    EXPECT_TRUE(steps_are_adjacent(path));
    EXPECT_EQ(path_cost(cost, width, path), best) << "round " << round;
  }
}

TEST(PathGraph, StartOrUnreachableGivesTheDestinationAlone) {
  std::vector<std::int32_t> cost(10 * 10, 1);
  // Closes column 5 from top to bottom. A step changes x by at most 1, so not even a diagonal gets
  // from x = 2 to x = 8.
  for (int y = 0; y < 10; ++y) cost[static_cast<std::size_t>(y * 10 + 5)] = 0;
  const PathGraph graph(10, 10, cost);
  EXPECT_EQ(graph.find_path({2, 2}, {2, 2}), (std::vector<Point>{{2, 2}}));
  EXPECT_EQ(graph.find_path({2, 2}, {8, 8}), (std::vector<Point>{{8, 8}}));
}

TEST(PathGraph, SearchesFollowTheGridThroughEveryRebuild) {
  PathGraph graph(10, 3, std::vector<std::int32_t>(10 * 3, 1));
  PathSearch search(10, 3);
  EXPECT_EQ(graph.find_path({0, 1}, {9, 1}).size(), 10u);
  const std::uint64_t before = graph.generation();
  graph.rebuild([](std::span<std::int32_t> cells) {
    for (int y = 0; y < 3; ++y) cells[static_cast<std::size_t>(y * 10 + 4)] = 0;
  });
  EXPECT_NE(graph.generation(), before);
  EXPECT_EQ(graph.find_path({0, 1}, {9, 1}), (std::vector<Point>{{9, 1}}));
  // This finder was made before the rebuild and must still see the new wall.
  EXPECT_EQ(search.find_path(graph, {0, 1}, {9, 1}), (std::vector<Point>{{9, 1}}));

  // A finder reads whichever graph it is handed, not the one it last saw.
  const PathGraph open(10, 3, std::vector<std::int32_t>(10 * 3, 1));
  EXPECT_EQ(search.find_path(open, {0, 1}, {9, 1}).size(), 10u);
  // Both points would fit a 5 x 3 grid; it is the size mismatch with the 10 x 3 graph that must
  // throw.
  EXPECT_THROW(PathSearch(5, 3).find_path(open, {0, 1}, {4, 1}), std::invalid_argument);
  EXPECT_THROW(PathGraph(10, 3, std::vector<std::int32_t>(29, 1)), std::invalid_argument);
}

}  // namespace
}  // namespace veskarod
