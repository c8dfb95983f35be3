#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/random_source.h"
#include "shell/engine.h"
#include "shell/monastery_scenario.h"
#include "world/entity.h"
#include "world/entity_factories.h"
#include "world/game_map.h"

namespace veskarod::testing {

// A windowless engine of the scenario over the shipped application
// directory, with the random source seeded so the world is the same on every
// run. Posters stay up for half a second, so a test that shows one is not
// held up at its end waiting for the hide.
inline std::unique_ptr<Engine> make_engine(
    std::uint64_t seed = 7,
    std::unique_ptr<const Scenario> scenario = std::make_unique<MonasteryScenario>()) {
  random_source::seed(seed);
  auto engine = std::make_unique<Engine>(std::move(scenario),
                                         std::make_unique<Actor>(entity_factories::player), 200,
                                         150, VESKAROD_TEST_APP_DIR);
  engine->poster_display_time = std::chrono::milliseconds(500);
  return engine;
}

// Makes every cell of the map plain walkable floor with nothing buried.
inline void flatten(GameMap& map) {
  std::fill(map.tiles.begin(), map.tiles.end(), floor);
  std::fill(map.artefact_tiles.begin(), map.artefact_tiles.end(), 32);
}

}  // namespace veskarod::testing
