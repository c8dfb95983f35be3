// The game's path search (libtcod's A* through get_path_to) across the
// grounds, beside a plain A* of our own over the same cost grid.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <stdexcept>

#include "colony/ai.h"
#include "common/reference_astar.h"
#include "platform/random_source.h"
#include "shell/engine.h"
#include "shell/monastery_scenario.h"
#include "world/entity.h"
#include "world/entity_factories.h"
#include "world/game_map.h"

namespace {

using veskarod::Actor;
using veskarod::Engine;
using veskarod::GameMap;
using veskarod::Point;

// The walkable cell nearest to `corner`, searching outward ring by ring.
Point walkable_near(const GameMap& map, Point corner) {
  for (int r = 0; r < map.width; ++r) {
    for (int dy = -r; dy <= r; ++dy) {
      for (int dx = -r; dx <= r; ++dx) {
        const Point p{corner.x + dx, corner.y + dy};
        if (map.in_bounds(p.x, p.y) && map.tile(p.x, p.y).walkable) {
          return p;
        }
      }
    }
  }
  throw std::runtime_error("the grounds have no walkable cell");
}

// The shipped grounds after one tick, with a walker in the top-left corner
// and its destination in the bottom-right one.
struct Crossing {
  Crossing() {
    veskarod::random_source::seed(3);
    engine = veskarod::build_engine(std::make_unique<veskarod::MonasteryScenario>(),
                                    VESKAROD_BENCH_APP_DIR);
    GameMap& map = *engine->game_map;
    from = walkable_near(map, {0, 0});
    to = walkable_near(map, {199, 149});
    auto actor = Actor::copy_of(veskarod::entity_factories::player);
    actor->place(from.x, from.y);
    walker = &static_cast<Actor&>(map.add_entity(std::move(actor)));
    walker->ai = std::make_unique<veskarod::BaseAI>(walker);
    // The map's rebuild alone: the walker has no turns of its own to take.
    map.update();
  }

  std::unique_ptr<Engine> engine;
  Actor* walker = nullptr;
  Point from;
  Point to;
};

// Processor seconds per search of the reference, for the ratio printed
// beside the game's (the benchmark's own figures are processor time too).
double reference_seconds(const Crossing& crossing, int searches) {
  const GameMap& map = *crossing.engine->game_map;
  veskarod::reference::AStar search(map.width, map.height, *map.cost());
  const std::clock_t start = std::clock();
  for (int i = 0; i < searches; ++i) {
    benchmark::DoNotOptimize(search.find_path(crossing.from, crossing.to));
  }
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / searches;
}

void BM_PathAcrossMap(benchmark::State& state) {
  const Crossing crossing;
  const veskarod::BaseAI& ai = *crossing.walker->ai;
  long steps = 0;
  const std::clock_t start = std::clock();
  for (auto _ : state) {
    const std::vector<Point> path = ai.get_path_to(crossing.to.x, crossing.to.y);
    steps = static_cast<long>(path.size());
    benchmark::DoNotOptimize(path.data());
  }
  const double ours = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC /
                      static_cast<double>(state.iterations());
  if (steps == 0) {
    state.SkipWithError("no path between the corners");
    return;
  }
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["x_reference"] = ours / reference_seconds(crossing, 200);
}
BENCHMARK(BM_PathAcrossMap)->Unit(benchmark::kMicrosecond);

void BM_PathReference(benchmark::State& state) {
  const Crossing crossing;
  const GameMap& map = *crossing.engine->game_map;
  veskarod::reference::AStar search(map.width, map.height, *map.cost());
  long steps = 0;
  for (auto _ : state) {
    const auto result = search.find_path(crossing.from, crossing.to);
    steps = static_cast<long>(result.path.size()) - 1;
    benchmark::DoNotOptimize(result.path.data());
  }
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_PathReference)->Unit(benchmark::kMicrosecond);

}  // namespace
