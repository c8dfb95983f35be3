#include "colony/colony_log.h"

#include <utility>

#include "shell/engine.h"

namespace veskarod {

LogMessageAction::LogMessageAction(Entity* acting, std::string line)
    : Action(acting), text(std::move(line)) {}

void LogMessageAction::perform() { engine().log_message(text); }

std::string cell_name(Point cell) {
  // Built by appending: g++ 12 at -O3 warns falsely on "(" + std::string.
  std::string name = "(";
  name += std::to_string(cell.x);
  name += ", ";
  name += std::to_string(cell.y);
  name += ')';
  return name;
}

}  // namespace veskarod
