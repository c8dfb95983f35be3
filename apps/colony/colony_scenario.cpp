/*
 * Adds rooms, brothers and player commands to the monastery scenario. dress_map fills the map, and
 * make_play_mode later ties the keys to the pace and the building orders to the engine's map.
 */
#include "colony_scenario.h"

#include "colony/brothers.h"
#include "colony/build_orders.h"
#include "colony/turn_pace.h"
#include "interface/colony_commands.h"
#include "interface/colony_event_handler.h"
#include "monastery_rooms.h"
#include "shell/engine.h"

namespace veskarod::colony_program {

ColonyScenario::ColonyScenario(std::size_t brothers, TurnPace& pace)
    : brothers_(brothers), pace_(pace) {}

void ColonyScenario::dress_map(GameMap& map, const std::string& app_path) const {
  // The order matters: the rooms are added to the dressed map, and the brothers need the cloister
  // that adding the rooms returns.
  MonasteryScenario::dress_map(map, app_path);
  const Room& cloister = add_monastery_rooms(map, player_start());
  spawn_brothers(map, cloister, brothers_);
}

std::unique_ptr<EventHandler> ColonyScenario::make_play_mode(Engine& engine) const {
  // The callbacks capture the pace object and the engine, not this scenario, so these two must
  // outlive the play mode.
  TurnPace& pace = pace_;
  Engine* world = &engine;
  ColonyCommands commands{
      .toggle_pause = [&pace] { pace.toggle_pause(); },
      .faster = [&pace] { pace.faster(); },
      .slower = [&pace] { pace.slower(); },
      .can_build_wall = [world](Point cell) { return can_take_wall(*world->game_map, cell); },
      .can_build_floor = [world](Point cell) { return can_take_floor(*world->game_map, cell); },
      .order_wall = [world](Point cell) { return order_wall(*world, cell); },
      .order_floor = [world](Point cell) { return order_floor(*world, cell); },
  };
  return std::make_unique<ColonyEventHandler>(engine, std::move(commands));
}

}  // namespace veskarod::colony_program
