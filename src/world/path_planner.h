#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "world/path_graph.h"
#include "world/utility.h"

namespace veskarod {

// A search that a coming turn will make: from the actor's cell to its target.
struct Trip {
  Point start;
  Point dest;
  friend constexpr bool operator==(const Trip&, const Trip&) = default;
};

// Makes a batch of path searches over one graph at once, each thread with its
// own libtcod path finder, on a oneTBB arena whose threads live as long as the
// process. A batch too small to share out runs on the calling thread.
class PathPlanner {
 public:
  // A planner for graphs of this size on `threads` threads; 0 takes every
  // hardware thread, 1 makes every search on the calling thread.
  PathPlanner(int width, int height, int threads = 0);
  ~PathPlanner();
  PathPlanner(const PathPlanner&) = delete;
  PathPlanner& operator=(const PathPlanner&) = delete;

  // The path of each trip, in trip order, as PathSearch::find_path gives it.
  // The graph is only read; nothing may change it until this returns.
  std::vector<std::vector<Point>> find_paths(const PathGraph& graph,
                                             const std::vector<Trip>& trips);

  // How many threads a batch may use.
  int threads() const { return threads_; }

 private:
  struct Arena;
  int threads_;
  // One finder per arena slot; a thread uses the one of the slot it holds.
  std::vector<std::unique_ptr<PathSearch>> searches_;
  std::unique_ptr<Arena> arena_;
  // oneTBB hands work to its threads and back inside its library, which is not
  // built for ThreadSanitizer. These order the same things again where it can
  // see them: a batch's inputs before its searches (batches_), the searches
  // before the caller reads their paths (searched_). They cost one atomic
  // operation a search.
  std::atomic<std::size_t> batches_{0};
  std::atomic<std::size_t> searched_{0};
};

}  // namespace veskarod
