#pragma once

#include "shell/scenario.h"

namespace veskarod {

// The game's world: the monastery's grounds as the landscape pipeline makes
// them, with the five clue givers; the game's play mode; the widget
// container with no widget in it; the five riddles and five artefacts as
// posters. Another program's scenario can take over what it keeps and
// replace the rest.
class MonasteryScenario : public Scenario {
 public:
  // In the cloister garth.
  Point player_start() const override;
  // Throws an error naming the file for a bad painted quarter.
  void dress_map(GameMap& map, const std::string& app_path) const override;
  std::unique_ptr<EventHandler> make_play_mode(Engine& engine) const override;
  // Reads the optional gauge image under the engine's application directory.
  std::unique_ptr<UI> make_widgets(Engine& engine) const override;
  // Throws an error naming the file for a poster missing or bad.
  PosterTable make_posters(const std::string& app_path, int view_width,
                           int view_height) const override;
};

}  // namespace veskarod
