#pragma once

// A plain A* over a grid of step costs, shared by the tests and benchmarks as
// the yardstick for the game's path search: the same graph (eight-way, entering
// a cell costs its value times 2 straight and 3 diagonally, 0 is closed),
// integer costs, a binary heap and the octile heuristic.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "world/utility.h"

namespace veskarod::reference {

class AStar {
 public:
  AStar(int width, int height, const std::vector<std::int32_t>& cost)
      : width_(width),
        height_(height),
        cost_(cost),
        best_(cost.size()),
        parent_(cost.size()),
        seen_(cost.size(), 0) {}

  struct Result {
    std::vector<Point> path;  // start to dest, both included; empty if unreachable
    long cost = -1;
  };

  Result find_path(Point start, Point dest) {
    ++search_;
    const int goal = index(dest);
    open_.clear();
    visit(index(start), 0, -1);
    push({heuristic(start, dest), index(start)});
    while (!open_.empty()) {
      std::pop_heap(open_.begin(), open_.end(), std::greater<>{});
      const auto [estimate, at] = open_.back();
      open_.pop_back();
      const long so_far = best_[static_cast<std::size_t>(at)];
      if (estimate - heuristic(point(at), dest) > so_far) {
        continue;  // a stale entry: the cell was reached more cheaply since
      }
      if (at == goal) {
        return {walk_back(at), so_far};
      }
      const Point p = point(at);
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const Point n{p.x + dx, p.y + dy};
          if ((dx == 0 && dy == 0) || n.x < 0 || n.y < 0 || n.x >= width_ || n.y >= height_) {
            continue;
          }
          const int next = index(n);
          const std::int32_t c = cost_[static_cast<std::size_t>(next)];
          if (c == 0) {
            continue;
          }
          const long through = so_far + c * ((dx != 0 && dy != 0) ? 3 : 2);
          if (seen_[static_cast<std::size_t>(next)] != search_ ||
              through < best_[static_cast<std::size_t>(next)]) {
            visit(next, through, at);
            push({through + heuristic(n, dest), next});
          }
        }
      }
    }
    return {};
  }

 private:
  // (cost so far plus estimate, cell), kept as a binary min-heap.
  using Entry = std::pair<long, int>;

  void push(Entry entry) {
    open_.push_back(entry);
    std::push_heap(open_.begin(), open_.end(), std::greater<>{});
  }

  // Least cost of crossing open ground of cost 1: straight 2, diagonal 3.
  static long heuristic(Point a, Point b) {
    const long dx = std::abs(a.x - b.x);
    const long dy = std::abs(a.y - b.y);
    return 2 * std::max(dx, dy) + std::min(dx, dy);
  }

  int index(Point p) const { return p.y * width_ + p.x; }
  Point point(int i) const { return {i % width_, i / width_}; }

  void visit(int cell, long cost, int parent) {
    const auto c = static_cast<std::size_t>(cell);
    seen_[c] = search_;
    best_[c] = cost;
    parent_[c] = parent;
  }

  std::vector<Point> walk_back(int at) const {
    std::vector<Point> path;
    for (int i = at; i != -1; i = parent_[static_cast<std::size_t>(i)]) {
      path.push_back(point(i));
    }
    return {path.rbegin(), path.rend()};
  }

  int width_;
  int height_;
  const std::vector<std::int32_t>& cost_;
  std::vector<long> best_;
  std::vector<int> parent_;
  // Cells whose stamp is not the current search's count as unvisited, so a
  // search needs no clearing pass over the grid.
  std::vector<std::uint32_t> seen_;
  std::uint32_t search_ = 0;
  std::vector<Entry> open_;
};

// The cost of walking `path` over the grid.
inline long path_cost(const std::vector<std::int32_t>& cost, int width,
                      const std::vector<Point>& path) {
  long total = 0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const bool diagonal = path[i].x != path[i - 1].x && path[i].y != path[i - 1].y;
    total += cost[static_cast<std::size_t>(path[i].y * width + path[i].x)] * (diagonal ? 3 : 2);
  }
  return total;
}

}  // namespace veskarod::reference
