#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "shell/monastery_scenario.h"

namespace veskarod {
class TurnPace;
}

namespace veskarod::colony_program {

// The colony's world: the game's monastery, its grounds, clue givers and
// posters, with the garth a cloister and the buildings that a room type fits
// rooms from the start, the brothers strolling in the garth, movers kept to
// the map rather than the view, and the colony's play mode, whose pace keys
// act on the pace given.
class ColonyScenario : public MonasteryScenario {
 public:
  // `pace` must outlive every engine built from the scenario.
  ColonyScenario(std::size_t brothers, TurnPace& pace);

  MovementBounds movement_bounds() const override { return MovementBounds::MAP; }
  // The monastery's grounds, then the rooms and the brothers.
  void dress_map(GameMap& map, const std::string& app_path) const override;
  std::unique_ptr<EventHandler> make_play_mode(Engine& engine) const override;

 private:
  std::size_t brothers_;
  TurnPace& pace_;
};

}  // namespace veskarod::colony_program
