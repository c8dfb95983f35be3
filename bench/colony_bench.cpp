// One engine tick of a working colony: N brothers spread over the grounds,
// each walking to a job 10 to 40 cells away, each turn a full path search;
// the plan phase on every hardware thread, as the game runs it, and on one.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <vector>

#include "colony/ai.h"
#include "colony/brothers.h"
#include "colony/jobs.h"
#include "common/reference_astar.h"
#include "platform/random_source.h"
#include "shell/colony_scenario.h"
#include "shell/engine.h"
#include "world/entity.h"
#include "world/entity_factories.h"
#include "world/game_map.h"
#include "world/path_planner.h"

namespace {

using veskarod::Actor;
using veskarod::Engine;
using veskarod::GameMap;
using veskarod::Point;

// A job the worker never finishes, so every measured turn is a walking turn.
constexpr double ENDLESS_WORK = 1e12;

struct Colony {
  Colony(int workers, int plan_threads) {
    veskarod::random_source::seed(17);
    // The colony as its program builds it, on the monastery's grounds: on
    // bare floor a turn's search would cost a tenth as much and measure
    // nothing of them. Its own brothers are left out; those below walk all
    // over the grounds, which a colony's movers may.
    engine = veskarod::build_engine(std::make_unique<veskarod::ColonyScenario>(0),
                                    VESKAROD_BENCH_APP_DIR);
    engine->path_planner = std::make_unique<veskarod::PathPlanner>(
        engine->map_width, engine->map_height, plan_threads);
    engine->update();
    GameMap& map = *engine->game_map;

    const auto open = [&](Point p) {
      return map.in_bounds(p.x, p.y) &&
             (*map.cost())[static_cast<std::size_t>(p.y * map.width + p.x)] == 1;
    };
    const auto random_cell = [&] {
      return Point{veskarod::random_source::uniform_int(0, map.width - 1),
                   veskarod::random_source::uniform_int(0, map.height - 1)};
    };
    while (static_cast<int>(brothers.size()) < workers) {
      const Point start = random_cell();
      if (!open(start)) {
        continue;
      }
      Actor& brother =
          static_cast<Actor&>(veskarod::brother_prototype.spawn(map, start.x, start.y));
      brother.name = veskarod::brother_name(brothers.size());
      brother.ai = std::make_unique<veskarod::Brother>(&brother);
      // A reachable job cell 10 to 40 cells away.
      for (;;) {
        const int distance = veskarod::random_source::uniform_int(10, 40);
        const Point job{
            start.x + veskarod::random_source::uniform_int(-distance, distance),
            start.y + (veskarod::random_source::uniform_int(0, 1) == 0 ? -distance : distance)};
        const bool swap = veskarod::random_source::uniform_int(0, 1) == 0;
        const Point target =
            swap ? Point{start.x + (job.y - start.y), start.y + (job.x - start.x)} : job;
        if (open(target) && !brother.ai->get_path_to(target.x, target.y).empty()) {
          brother.schedule.jobs.push_back(std::make_unique<veskarod::JobEffort>(
              target, ENDLESS_WORK, nullptr, nullptr, nullptr, nullptr, "Labour"));
          break;
        }
      }
      brothers.push_back(&brother);
      starts.push_back(start);
      targets.push_back(brother.schedule.jobs.back()->locations.front());
    }
  }

  // The brothers take their turns in the engine's tick.
  void tick() { engine->update(); }

  void back_to_start() {
    for (std::size_t i = 0; i < brothers.size(); ++i) {
      brothers[i]->place(starts[i].x, starts[i].y);
    }
  }

  std::unique_ptr<Engine> engine;
  std::vector<Actor*> brothers;
  std::vector<Point> starts;
  std::vector<Point> targets;
};

// Seconds per worker for the same searches made by the plain reference A*:
// the least a turn's full search costs on these grounds.
double reference_seconds_per_worker(const Colony& colony) {
  const GameMap& map = *colony.engine->game_map;
  veskarod::reference::AStar search(map.width, map.height, *map.cost());
  // Processor time, as the benchmark's own figures, so a busy machine
  // does not tilt the comparison.
  const std::clock_t start = std::clock();
  double spent = 0;
  long searches = 0;
  // Enough rounds over the workers' trips for a steady figure.
  while (spent < 0.05) {
    for (std::size_t i = 0; i < colony.starts.size(); ++i) {
      benchmark::DoNotOptimize(search.find_path(colony.starts[i], colony.targets[i]));
    }
    searches += static_cast<long>(colony.starts.size());
    spent = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  }
  return spent / static_cast<double>(searches);
}

void colony_tick(benchmark::State& state, int plan_threads) {
  const int workers = static_cast<int>(state.range(0));
  Colony colony(workers, plan_threads);
  colony.tick();  // every brother takes its job
  for (auto _ : state) {
    state.PauseTiming();
    colony.back_to_start();
    state.ResumeTiming();
    colony.tick();
  }
  state.counters["per_worker"] = benchmark::Counter(
      workers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["reference_search"] = reference_seconds_per_worker(colony);
}

// Wall-clock time: processor time of the calling thread would not see the
// searches the other threads make. The processor time shown is the whole
// process's, so the two variants' columns compare the work they do in all.
void BM_ColonyTick(benchmark::State& state) { colony_tick(state, 0); }
BENCHMARK(BM_ColonyTick)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_ColonyTickSerial(benchmark::State& state) { colony_tick(state, 1); }
BENCHMARK(BM_ColonyTickSerial)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
