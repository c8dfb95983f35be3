#pragma once

#include <functional>

#include "interface/input_handlers.h"
#include "world/action.h"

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

// Hands one request to the colony through a command it was given (a pace
// change, an order at a cell).
class ColonyCommandAction : public Action {
 public:
  ColonyCommandAction(Entity* entity, std::function<void()> command);
  void perform() override;

  std::function<void()> command;
};

}  // namespace veskarod
