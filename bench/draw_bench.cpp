// Drawing the engine's picture with N actors standing in the map view, among
// the grounds' own props: the entity layer should cost the same per entity
// however many there are.
#include <benchmark/benchmark.h>
#include <libtcod/console.h>

#include "crowd_in_view.h"

namespace {

void BM_DrawEntities(benchmark::State& state) {
  const auto engine =
      veskarod::bench::monastery_with_crowd_in_view(static_cast<int>(state.range(0)), 11);
  const tcod::ConsolePtr console = tcod::new_console(75, 52);
  for (auto _ : state) {
    engine->render(*console);
    benchmark::DoNotOptimize(console->tiles);
  }
}
BENCHMARK(BM_DrawEntities)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
