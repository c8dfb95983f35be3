// One frame's own work against the least any frame must do.
#include <benchmark/benchmark.h>
#include <libtcod/console.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "shell/engine.h"
#include "shell/monastery_scenario.h"
#include "world/entity.h"
#include "world/entity_factories.h"
#include "world/game_map.h"

namespace {

using veskarod::Engine;

// The map with the player and five clue givers, as at the start of a game.
std::unique_ptr<Engine> make_engine() {
  auto engine = veskarod::build_engine(std::make_unique<veskarod::MonasteryScenario>(),
                                       VESKAROD_BENCH_APP_DIR);
  veskarod::GameMap& map = *engine->game_map;
  if (map.entities().size() < 6) {
    const veskarod::Touchable* givers[] = {
        &veskarod::entity_factories::clue_giver_1, &veskarod::entity_factories::clue_giver_2,
        &veskarod::entity_factories::clue_giver_3, &veskarod::entity_factories::clue_giver_4,
        &veskarod::entity_factories::clue_giver_5};
    const veskarod::Point places[] = {{40, 20}, {30, 42}, {49, 54}, {63, 19}, {74, 21}};
    for (int i = 0; i < 5; ++i) {
      givers[i]->spawn(map, places[i].x, places[i].y);
    }
  }
  return engine;
}

void BM_Frame(benchmark::State& state) {
  const auto engine = make_engine();
  const tcod::ConsolePtr console = tcod::new_console(75, 52);
  for (auto _ : state) {
    engine->render(*console);
    engine->update();
    benchmark::DoNotOptimize(console->tiles);
    benchmark::DoNotOptimize(engine->game_map->cost()->data());
  }
}
BENCHMARK(BM_Frame);

// Clear the console, copy one 73 x 50 block of cells into it and copy 30,000
// walkable flags into an int32 grid.
void BM_FrameFloor(benchmark::State& state) {
  const tcod::ConsolePtr console = tcod::new_console(75, 52);
  const std::vector<TCOD_ConsoleTile> block(
      73 * 50, TCOD_ConsoleTile{0x2591, {40, 50, 6, 255}, {17, 41, 6, 255}});
  const std::vector<std::uint8_t> walkable(200 * 150, 1);
  std::vector<std::int32_t> cost(walkable.size());
  for (auto _ : state) {
    TCOD_console_clear(console.get());
    for (int row = 0; row < 50; ++row) {
      std::copy_n(block.data() + row * 73, 73, console->tiles + (row + 1) * 75 + 1);
    }
    std::copy(walkable.begin(), walkable.end(), cost.begin());
    benchmark::DoNotOptimize(console->tiles);
    benchmark::DoNotOptimize(cost.data());
  }
}
BENCHMARK(BM_FrameFloor);

}  // namespace
