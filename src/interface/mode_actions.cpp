/*
 * Puts requests made in the colony's play mode into effect: a constructor stores what was asked,
 * and perform applies it later to the mode or to the engine's pace or day. An action that refers
 * to the mode must not outlive it.
 */
#include "interface/mode_actions.h"

#include "colony/ai.h"
#include "colony/day.h"
#include "colony/turn_pace.h"
#include "interface/colony_event_handler.h"
#include "shell/engine.h"
#include "world/entity.h"
#include "world/game_map.h"

namespace veskarod {

ChooseToolAction::ChooseToolAction(Entity* acting, ColonyEventHandler& colony_mode,
                                   MouseDesiredAction chosen)
    : Action(acting), mode(colony_mode), tool(chosen) {}

void ChooseToolAction::perform() { mode.choose_tool(tool); }

ChangePaceAction::ChangePaceAction(Entity* acting, PaceChange asked)
    : Action(acting), change(asked) {}

void ChangePaceAction::perform() {
  TurnPace* pace = engine().pace.get();
  if (pace == nullptr) {
    return;
  }
  switch (change) {
    case PaceChange::TOGGLE_PAUSE:
      pace->toggle_pause();
      break;
    case PaceChange::FASTER:
      pace->faster();
      break;
    case PaceChange::SLOWER:
      pace->slower();
      break;
  }
}

ToggleRoomsAction::ToggleRoomsAction(Entity* acting, ColonyEventHandler& colony_mode)
    : Action(acting), mode(colony_mode) {}

void ToggleRoomsAction::perform() { mode.rooms_shown = !mode.rooms_shown; }

SelectBrotherAction::SelectBrotherAction(Entity* acting, Point at) : Action(acting), cell(at) {}

void SelectBrotherAction::perform() {
  ColonyDay* day = engine().day.get();
  if (day == nullptr) {
    return;
  }
  // Cleared before the bounds check, so a cell off the map or without a brother also ends the old
  // selection.
  day->selected.reset();
  const GameMap& map = *engine().game_map;
  if (!map.in_bounds(cell.x, cell.y)) {
    return;
  }
  for (const Entity* here : map.get_entities_at_location(cell.x, cell.y)) {
    if (brother_of(*here) != nullptr) {
      // The first brother found on the cell wins. His name is kept, not a pointer, so the
      // selection cannot dangle when the entity goes.
      day->selected = here->name;
      return;
    }
  }
}

}  // namespace veskarod
