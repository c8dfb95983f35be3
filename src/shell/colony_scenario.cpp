/*
 * Builds the parts in which a colony differs from the plain monastery scenario, from a brother
 * count, speed and noise seed fixed at construction. The same count sizes the day and the
 * spawning, so the two agree.
 */
#include "shell/colony_scenario.h"

#include "colony/brothers.h"
#include "colony/day.h"
#include "colony/turn_pace.h"
#include "interface/colony_event_handler.h"
#include "interface/colony_panel.h"
#include "interface/tool_buttons.h"
#include "interface/ui.h"
#include "landscape/mapgen.h"
#include "shell/engine.h"
#include "shell/monastery_rooms.h"

namespace veskarod {

ColonyScenario::ColonyScenario(std::size_t brothers, int speed,
                               std::optional<std::uint32_t> noise_seed)
    : brothers_(brothers), speed_(speed), noise_seed_(noise_seed) {}

std::unique_ptr<TurnPace> ColonyScenario::make_pace() const {
  return std::make_unique<TurnPace>(speed_);
}

std::unique_ptr<ColonyDay> ColonyScenario::make_day(DateTime now) const {
  // A ResumedColonyScenario passes 0 brothers here, since its constructor fixes that count.
  return std::make_unique<ColonyDay>(start_day(now, brothers_));
}

void ColonyScenario::dress_map(GameMap& map, const std::string& app_path) const {
  generate_landscape(map, app_path, noise_seed_);
  const Room& cloister = add_monastery_rooms(map, player_start());
  // Has to come last, as it needs the cloister the room step returns.
  spawn_brothers(map, cloister, brothers_);
}

std::unique_ptr<EventHandler> ColonyScenario::make_play_mode(Engine& engine) const {
  return std::make_unique<ColonyEventHandler>(engine);
}

std::unique_ptr<UI> ColonyScenario::make_widgets(Engine& engine) const {
  // The qualified call runs the base version; an unqualified one would recurse without end.
  std::unique_ptr<UI> widgets = MonasteryScenario::make_widgets(engine);
  add_tool_buttons(*widgets, ColonyPanel::BUTTONS_CORNER);
  return widgets;
}

}  // namespace veskarod
