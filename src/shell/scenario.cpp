#include "shell/scenario.h"

#include "colony/turn_pace.h"

namespace veskarod {

std::unique_ptr<TurnPace> Scenario::make_pace() const { return nullptr; }

}  // namespace veskarod
