#pragma once

#include "interface/input_handlers.h"
#include "world/action.h"
#include "world/utility.h"

namespace veskarod {

class ColonyEventHandler;

// Chooses a mouse tool in the colony's play mode: the tool in use chosen again,
// or NONE, puts the tools away.
class ChooseToolAction : public Action {
 public:
  ChooseToolAction(Entity* entity, ColonyEventHandler& mode, MouseDesiredAction tool);
  void perform() override;

  ColonyEventHandler& mode;
  MouseDesiredAction tool;
};

// A change of the world's pace that a key asks for.
enum class PaceChange { TOGGLE_PAUSE, FASTER, SLOWER };

// Changes the pace of the engine's turns; an engine without a pace of its
// own keeps the game's one tick a frame.
class ChangePaceAction : public Action {
 public:
  ChangePaceAction(Entity* entity, PaceChange change);
  void perform() override;

  PaceChange change;
};

// Shows the colony's rooms on the map, or hides them.
class ToggleRoomsAction : public Action {
 public:
  ToggleRoomsAction(Entity* entity, ColonyEventHandler& mode);
  void perform() override;

  ColonyEventHandler& mode;
};

// Selects the brother standing on the map cell, or none where none stands.
class SelectBrotherAction : public Action {
 public:
  SelectBrotherAction(Entity* entity, Point cell);
  void perform() override;

  Point cell;
};

}  // namespace veskarod
