// Drawing the engine's picture with N actors standing in the map view, among
// the grounds' own props: the entity layer should cost the same per entity
// however many there are.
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

void BM_DrawEntities(benchmark::State& state) {
  veskarod::random_source::seed(11);
  auto engine = std::make_unique<veskarod::Engine>(
      std::make_unique<veskarod::MonasteryScenario>(),
      std::make_unique<veskarod::Actor>(veskarod::entity_factories::player), 200, 150,
      VESKAROD_BENCH_APP_DIR);
  veskarod::GameMap& map = *engine->game_map;
  for (int i = 0; i < state.range(0); ++i) {
    const int x = engine->map_render_x + veskarod::random_source::uniform_int(0, 72);
    const int y = engine->map_render_y + veskarod::random_source::uniform_int(0, 49);
    veskarod::brother_prototype.spawn(map, x, y);
  }
  const tcod::ConsolePtr console = tcod::new_console(75, 52);
  for (auto _ : state) {
    engine->render(*console);
    benchmark::DoNotOptimize(console->tiles);
  }
}
BENCHMARK(BM_DrawEntities)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
