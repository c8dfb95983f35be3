#pragma once

#include <memory>
#include <string>

#include "colony/turn_pace.h"
#include "images/poster.h"
#include "interface/input_handlers.h"
#include "interface/ui.h"
#include "shell/scenario.h"

namespace veskarod::testing {

// A world of plain walkable floor with nothing buried and no one on it but
// the player, who starts where the game's player does; no posters; the
// game's play mode and an empty widget container; movers kept as `bounds`
// says, the game's rule unless a test asks for a colony's, and turns at a
// colony's pace where `paced`, else the game's one tick a frame. A test or
// benchmark lays out on it exactly the world it needs.
class BareScenario : public Scenario {
 public:
  explicit BareScenario(MovementBounds bounds = MovementBounds::VIEW, bool paced = false)
      : bounds_(bounds), paced_(paced) {}

  MovementBounds movement_bounds() const override { return bounds_; }
  std::unique_ptr<TurnPace> make_pace() const override {
    return paced_ ? std::make_unique<TurnPace>() : nullptr;
  }
  Point player_start() const override { return {48, 35}; }
  // The fresh map is already plain floor.
  void dress_map(GameMap&, const std::string&) const override {}
  std::unique_ptr<EventHandler> make_play_mode(Engine& engine) const override {
    return std::make_unique<MainGameEventHandler>(engine);
  }
  std::unique_ptr<UI> make_widgets(Engine& engine) const override {
    return std::make_unique<UI>(engine);
  }
  PosterTable make_posters(const std::string&, int, int) const override { return {}; }

 private:
  MovementBounds bounds_;
  bool paced_;
};

}  // namespace veskarod::testing
