#include "world/path_planner.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>
#include <oneapi/tbb/task_arena.h>

#include <stdexcept>

namespace veskarod {

namespace {
// Fewer searches than this are made on the calling thread: waking the other
// threads would cost about as much as it saves.
constexpr std::size_t MIN_SHARED_BATCH = 2;
}  // namespace

struct PathPlanner::Arena {
  explicit Arena(int threads) : arena(threads) {}
  tbb::task_arena arena;
};

PathPlanner::PathPlanner(int width, int height, int threads)
    : threads_(threads > 0 ? threads : tbb::info::default_concurrency()) {
  if (threads < 0) {
    throw std::invalid_argument("a planner needs at least one thread");
  }
  for (int i = 0; i < threads_; ++i) {
    searches_.push_back(std::make_unique<PathSearch>(width, height));
  }
  if (threads_ > 1) {
    arena_ = std::make_unique<Arena>(threads_);
    arena_->arena.initialize();
  }
}

PathPlanner::~PathPlanner() = default;

std::vector<std::vector<Point>> PathPlanner::find_paths(const PathGraph& graph,
                                                        const std::vector<Trip>& trips) {
  std::vector<std::vector<Point>> paths(trips.size());
  if (!arena_ || trips.size() < MIN_SHARED_BATCH) {
    for (std::size_t i = 0; i < trips.size(); ++i) {
      paths[i] = searches_.front()->find_path(graph, trips[i].start, trips[i].dest);
    }
    return paths;
  }
  batches_.fetch_add(1, std::memory_order_release);
  arena_->arena.execute([&] {
    // One search a task: searches differ a lot in length, and each is long
    // beside the cost of a task.
    tbb::parallel_for(
        tbb::blocked_range<std::size_t>(0, trips.size(), 1),
        [&](const tbb::blocked_range<std::size_t>& range) {
          batches_.load(std::memory_order_acquire);
          PathSearch& search =
              *searches_[static_cast<std::size_t>(tbb::this_task_arena::current_thread_index())];
          for (std::size_t i = range.begin(); i != range.end(); ++i) {
            paths[i] = search.find_path(graph, trips[i].start, trips[i].dest);
          }
          searched_.fetch_add(range.size(), std::memory_order_release);
        },
        tbb::simple_partitioner{});
  });
  searched_.load(std::memory_order_acquire);
  return paths;
}

}  // namespace veskarod
