// Colouring the largest selection the colony's room tool can make, the whole
// 73 x 50 map view (3,650 cells), on every pointer motion of a drag, with N
// actors standing in the view.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "interface/colony_event_handler.h"
#include "interface/ui.h"
#include "platform/random_source.h"
#include "shell/engine.h"
#include "shell/monastery_scenario.h"
#include "world/entity.h"
#include "world/entity_factories.h"
#include "world/game_map.h"

namespace {

using veskarod::Point;

SDL_Event pointer_event(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.x = x;
    event.button.y = y;
  }
  return event;
}

void BM_SelectionColouring(benchmark::State& state) {
  veskarod::random_source::seed(5);
  auto engine = std::make_unique<veskarod::Engine>(
      std::make_unique<veskarod::MonasteryScenario>(),
      std::make_unique<veskarod::Actor>(veskarod::entity_factories::player), 200, 150,
      VESKAROD_BENCH_APP_DIR);
  veskarod::GameMap& map = *engine->game_map;
  for (int i = 0; i < state.range(0); ++i) {
    auto actor = std::make_unique<veskarod::Actor>(veskarod::entity_factories::player);
    actor->name = "Brother";
    const int x = engine->map_render_x + veskarod::random_source::uniform_int(0, 72);
    const int y = engine->map_render_y + veskarod::random_source::uniform_int(0, 49);
    actor->place(x, y);
    map.add_entity(std::move(actor));
  }
  const auto yes = [](Point) { return true; };
  engine->set_event_handler(std::make_unique<veskarod::ColonyEventHandler>(
      *engine, veskarod::ColonyCommands{[] {}, [] {}, [] {}, yes, yes, yes, yes}));
  veskarod::EventHandler& mode = engine->event_handler();
  mode.mouse_action = veskarod::MouseDesiredAction::PLACE_ROOM;
  mode.handle_event(pointer_event(SDL_MOUSEBUTTONDOWN, 1, 1));
  const SDL_Event to_far_corner = pointer_event(SDL_MOUSEMOTION, 73, 50);
  for (auto _ : state) {
    mode.handle_event(to_far_corner);
    benchmark::DoNotOptimize(engine->ui->highlight.tiles.data());
  }
  if (engine->ui->highlight.tiles.size() != 73 * 50) {
    state.SkipWithError("the selection is not the whole view");
  }
}
BENCHMARK(BM_SelectionColouring)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
