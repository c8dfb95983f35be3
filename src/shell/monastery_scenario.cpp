/*
 * Supplies the game's own world by passing each request to the generator, loader or class that
 * does the work; the scenario holds no state of its own.
 */
#include "shell/monastery_scenario.h"

#include "images/poster.h"
#include "interface/input_handlers.h"
#include "interface/ui.h"
#include "landscape/mapgen.h"

namespace veskarod {

// Lies between the garth's corners (33, 25) and (63, 47), as walkable_region() requires of a start
// cell if it is to find any cells.
Point MonasteryScenario::player_start() const { return {48, 35}; }

void MonasteryScenario::dress_map(GameMap& map, const std::string& app_path) const {
  generate_landscape(map, app_path);
}

std::unique_ptr<EventHandler> MonasteryScenario::make_play_mode(Engine& engine) const {
  return std::make_unique<MainGameEventHandler>(engine);
}

std::unique_ptr<UI> MonasteryScenario::make_widgets(Engine& engine) const {
  return std::make_unique<UI>(engine);
}

PosterTable MonasteryScenario::make_posters(const std::string& app_path, int view_width,
                                            int view_height) const {
  return load_posters(app_path, view_width, view_height);
}

}  // namespace veskarod
