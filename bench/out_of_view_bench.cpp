// Drawing the engine's picture while a crowd stands out of sight: what is not
// on the console should cost nothing, however many there are.
#include <benchmark/benchmark.h>
#include <libtcod/console.h>

#include <memory>

#include "colony/brothers.h"
#include "platform/random_source.h"
#include "shell/engine.h"
#include "shell/monastery_scenario.h"
#include "world/entity.h"
#include "world/entity_factories.h"
#include "world/game_map.h"

namespace {

using veskarod::Engine;

// The monastery's engine with `brothers` brothers on cells of the map, drawn
// from a seeded random source, that the game's console does not reach.
std::unique_ptr<Engine> monastery_with_crowd_out_of_view(int brothers, int columns, int rows) {
  veskarod::random_source::seed(17);
  auto engine = veskarod::build_engine(std::make_unique<veskarod::MonasteryScenario>(),
                                       VESKAROD_BENCH_APP_DIR);
  veskarod::GameMap& map = *engine->game_map;
  const int left = engine->map_render_x - engine->map_x_offset;
  const int top = engine->map_render_y - engine->map_y_offset;
  for (int placed = 0; placed < brothers;) {
    const int x = veskarod::random_source::uniform_int(0, map.width - 1);
    const int y = veskarod::random_source::uniform_int(0, map.height - 1);
    if (x < left || x >= left + columns || y < top || y >= top + rows) {
      veskarod::brother_prototype.spawn(map, x, y);
      ++placed;
    }
  }
  return engine;
}

void BM_DrawOutOfView(benchmark::State& state) {
  constexpr int COLUMNS = 75;
  constexpr int ROWS = 52;
  const auto engine =
      monastery_with_crowd_out_of_view(static_cast<int>(state.range(0)), COLUMNS, ROWS);
  const tcod::ConsolePtr console = tcod::new_console(COLUMNS, ROWS);
  for (auto _ : state) {
    engine->render(*console);
    benchmark::DoNotOptimize(console->tiles);
  }
}
BENCHMARK(BM_DrawOutOfView)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
