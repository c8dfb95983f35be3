#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "shell/monastery_scenario.h"

namespace veskarod {

// The colony's world: the game's monastery, its grounds, clue givers and
// posters, with the garth a cloister and the buildings that a room type fits
// rooms from the start, the brothers strolling in the garth, movers kept to
// the map rather than the view, the colony's pace of turns, its play mode,
// which comes back with its tool in hand after a menu or the history, and the
// tool buttons of its panel among the widgets, and the monastery's day.
class ColonyScenario : public MonasteryScenario {
 public:
  // `speed` is the pace the colony starts at: 1, 2, 4 or 8 (x). The
  // landscape's noise takes `noise_seed` where one is given, so a colony of
  // one seed has one landscape.
  explicit ColonyScenario(std::size_t brothers, int speed = 1,
                          std::optional<std::uint32_t> noise_seed = std::nullopt);

  MovementBounds movement_bounds() const override { return MovementBounds::MAP; }
  std::unique_ptr<TurnPace> make_pace() const override;
  // The hours, the needs and the store of food, for the brothers asked for.
  std::unique_ptr<ColonyDay> make_day(DateTime now) const override;
  // The monastery's grounds, then the rooms and the brothers.
  void dress_map(GameMap& map, const std::string& app_path) const override;
  std::unique_ptr<EventHandler> make_play_mode(Engine& engine) const override;
  bool keeps_play_mode() const override { return true; }
  std::unique_ptr<UI> make_widgets(Engine& engine) const override;

  std::size_t brothers() const { return brothers_; }

 private:
  std::size_t brothers_;
  int speed_;
  std::optional<std::uint32_t> noise_seed_;
};

// A colony taken back from a save: the colony's world with its map left
// bare, as the save holds the grounds, the rooms and everyone on them.
class ResumedColonyScenario : public ColonyScenario {
 public:
  ResumedColonyScenario() : ColonyScenario(0) {}
  void dress_map(GameMap&, const std::string&) const override {}
};

}  // namespace veskarod
