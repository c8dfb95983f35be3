#pragma once

#include <string>

#include "world/action.h"
#include "world/utility.h"

namespace veskarod {

class Entity;

// What the colony tells the player goes into the engine's message log, which
// the history viewer shows; standard output keeps only its diagnostics.

// Adds a line to the engine's message log.
class LogMessageAction : public Action {
 public:
  LogMessageAction(Entity* entity, std::string text);
  void perform() override;

  std::string text;
};

// "(x, y)", as the log names a map cell.
std::string cell_name(Point cell);

}  // namespace veskarod
