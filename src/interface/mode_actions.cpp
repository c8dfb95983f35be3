#include "interface/mode_actions.h"

#include "colony/turn_pace.h"
#include "interface/colony_event_handler.h"
#include "shell/engine.h"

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

}  // namespace veskarod
