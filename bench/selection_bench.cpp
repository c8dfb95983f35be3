// Colouring the largest selection the colony's room tool can make, the whole
// 73 x 50 map view (3,650 cells), on every pointer motion of a drag, with N
// actors standing in the view.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "common/sdl_events.h"
#include "crowd_in_view.h"
#include "interface/colony_event_handler.h"
#include "interface/ui.h"
#include "shell/engine.h"

namespace {

using veskarod::Point;

void BM_SelectionColouring(benchmark::State& state) {
  const auto engine =
      veskarod::bench::monastery_with_crowd_in_view(static_cast<int>(state.range(0)), 5);
  engine->set_event_handler(std::make_unique<veskarod::ColonyEventHandler>(*engine));
  veskarod::EventHandler& mode = engine->event_handler();
  mode.mouse_action = veskarod::MouseDesiredAction::PLACE_ROOM;
  mode.handle_event(veskarod::sdl_events::button(SDL_MOUSEBUTTONDOWN, 1, 1));
  const SDL_Event to_far_corner = veskarod::sdl_events::motion(73, 50);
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
