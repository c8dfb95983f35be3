#include "interface/mode_actions.h"

#include <utility>

#include "interface/colony_event_handler.h"

namespace veskarod {

ChooseToolAction::ChooseToolAction(Entity* acting, ColonyEventHandler& colony_mode,
                                   MouseDesiredAction chosen)
    : Action(acting), mode(colony_mode), tool(chosen) {}

void ChooseToolAction::perform() { mode.choose_tool(tool); }

ColonyCommandAction::ColonyCommandAction(Entity* acting, std::function<void()> request)
    : Action(acting), command(std::move(request)) {}

void ColonyCommandAction::perform() { command(); }

}  // namespace veskarod
