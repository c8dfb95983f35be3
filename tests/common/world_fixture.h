#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/random_source.h"
#include "shell/engine.h"
#include "shell/monastery_scenario.h"
#include "world/components/physical_property.h"
#include "world/entity.h"
#include "world/entity_factories.h"
#include "world/game_map.h"

namespace veskarod::testing {

// A windowless engine of the scenario over the shipped application
// directory, with the random source seeded so the world is the same on every
// run. Posters stay up for half a second, so a test that shows one is not
// held up at its end waiting for the hide. Its turn clock stands still, so
// a frame's turns never run out of budget however slow the machine: a test
// of the budget gives a clock of its own.
inline std::unique_ptr<Engine> make_engine(
    std::uint64_t seed = 7,
    std::unique_ptr<const Scenario> scenario = std::make_unique<MonasteryScenario>()) {
  random_source::seed(seed);
  auto engine = build_engine(std::move(scenario), VESKAROD_TEST_APP_DIR);
  engine->poster_display_time = std::chrono::milliseconds(500);
  engine->turn_clock = [] { return std::chrono::steady_clock::time_point{}; };
  return engine;
}

// A per-tick behaviour that does nothing but note in `*destroyed` that it is
// destroyed, and so its entity with it. Copies note nothing.
class DeathNote : public PhysicalProperty {
 public:
  DeathNote(Entity* owner, bool* destroyed) : PhysicalProperty(owner), destroyed_(destroyed) {}
  ~DeathNote() override {
    if (destroyed_ != nullptr) {
      *destroyed_ = true;
    }
  }
  DeathNote(const DeathNote&) = delete;
  DeathNote& operator=(const DeathNote&) = delete;
  void perform() override {}
  std::unique_ptr<PhysicalProperty> clone_for(Entity& owner) const override {
    return std::make_unique<DeathNote>(&owner, nullptr);
  }

 private:
  bool* destroyed_;
};

// A plain entity that notes its destruction in `destroyed`.
inline std::unique_ptr<Entity> mortal(bool& destroyed, EntityArgs args = {}) {
  args.basics.physical_properties.push_back(
      [&destroyed](Entity& owner) { return std::make_unique<DeathNote>(&owner, &destroyed); });
  return std::make_unique<Entity>(std::move(args));
}

// Makes every cell of the map plain walkable floor with nothing buried.
inline void flatten(GameMap& map) {
  std::fill(map.tiles.begin(), map.tiles.end(), floor);
  std::fill(map.artefact_tiles.begin(), map.artefact_tiles.end(), 32);
}

}  // namespace veskarod::testing
