#pragma once

#include <cstdint>
#include <memory>

#include "colony/brothers.h"
#include "platform/random_source.h"
#include "shell/engine.h"
#include "shell/monastery_scenario.h"
#include "world/entity.h"
#include "world/entity_factories.h"
#include "world/game_map.h"

namespace veskarod::bench {

// The monastery's engine with `brothers` brothers standing on cells of the
// map view drawn from the random source seeded with `seed`, among the
// grounds' own props, as a crowd at work stands in front of a player.
inline std::unique_ptr<Engine> monastery_with_crowd_in_view(int brothers, std::uint64_t seed) {
  random_source::seed(seed);
  auto engine = build_engine(std::make_unique<MonasteryScenario>(), VESKAROD_BENCH_APP_DIR);
  GameMap& map = *engine->game_map;
  for (int i = 0; i < brothers; ++i) {
    const int x = engine->map_render_x + random_source::uniform_int(0, 72);
    const int y = engine->map_render_y + random_source::uniform_int(0, 49);
    brother_prototype.spawn(map, x, y);
  }
  return engine;
}

}  // namespace veskarod::bench
