/*
 * Supplies the null defaults here, where the headers for both pointed-to types are included.
 */
#include "shell/scenario.h"

#include "colony/day.h"
#include "colony/turn_pace.h"

namespace veskarod {

std::unique_ptr<TurnPace> Scenario::make_pace() const { return nullptr; }

std::unique_ptr<ColonyDay> Scenario::make_day(DateTime) const { return nullptr; }

}  // namespace veskarod
