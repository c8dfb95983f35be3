#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/bare_scenario.h"
#include "common/world_fixture.h"
#include "interface/colony_event_handler.h"
#include "platform/random_source.h"
#include "shell/engine.h"
#include "world/entity.h"
#include "world/entity_factories.h"
#include "world/game_map.h"

namespace veskarod::colony_testing {

// A windowless engine whose map is plain walkable floor with nothing on it
// but the player, so that a test lays out exactly the world it needs; movers
// kept as `bounds` says, the game's rule unless the test asks for a colony's.
inline std::unique_ptr<Engine> make_bare_engine(std::uint64_t seed = 11,
                                                MovementBounds bounds = MovementBounds::VIEW) {
  return testing::make_engine(seed, std::make_unique<testing::BareScenario>(bounds));
}

// The bare world as a colony runs it: movers kept to the map, turns at the
// colony's pace, the colony's play mode, which comes back with its tool in
// hand after a menu or the history.
class BareColonyScenario : public testing::BareScenario {
 public:
  BareColonyScenario() : BareScenario(MovementBounds::MAP, true) {}
  std::unique_ptr<EventHandler> make_play_mode(Engine& engine) const override {
    return std::make_unique<ColonyEventHandler>(engine);
  }
  bool keeps_play_mode() const override { return true; }
};

// A windowless engine of the bare colony.
inline std::unique_ptr<Engine> make_bare_colony(std::uint64_t seed = 11) {
  return testing::make_engine(seed, std::make_unique<BareColonyScenario>());
}

// Cells of a picture laid on the map, by the letter drawn on them.
using Marks = std::map<char, std::vector<Point>>;

// Lays `picture` on the map with its top-left character at `origin`: '#' is
// unwalkable ground, every other character walkable floor. Letters are
// collected by their map positions, in reading order.
inline Marks lay_out(GameMap& map, Point origin, const std::vector<std::string>& picture) {
  Marks marks;
  for (std::size_t row = 0; row < picture.size(); ++row) {
    for (std::size_t column = 0; column < picture[row].size(); ++column) {
      const char c = picture[row][column];
      const Point at{origin.x + static_cast<int>(column), origin.y + static_cast<int>(row)};
      if (!map.in_bounds(at.x, at.y)) {
        throw std::out_of_range("the picture runs off the map");
      }
      map.tile(at.x, at.y).walkable = c != '#';
      if (c != '#' && c != '.') {
        marks[c].push_back(at);
      }
    }
  }
  return marks;
}

// A new actor with a copy of the player's body, standing at `at` on the map.
inline Actor& add_actor(GameMap& map, Point at, const std::string& name = "Brother Anselm") {
  auto actor = Actor::copy_of(entity_factories::player);
  actor->name = name;
  actor->place(at.x, at.y);
  return static_cast<Actor&>(map.add_entity(std::move(actor)));
}

// The lines a call writes to standard output.
template <typename F>
std::vector<std::string> stdout_lines(F&& body) {
  ::testing::internal::CaptureStdout();
  body();
  const std::string text = ::testing::internal::GetCapturedStdout();
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) {
      break;
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace veskarod::colony_testing
