#pragma once

#include <string>

#include "interface/colony_panel.h"

namespace veskarod {
class Engine;
}  // namespace veskarod

namespace veskarod::colony_program {

// What the panel shows of the colony as it stands: its brothers working (on
// a job a player ordered) and idle (with nothing, or strolling), the ordered
// jobs nobody has taken up yet, the engine's pace, and the frame rate given.
PanelReadings read_colony(const Engine& engine, double fps);

}  // namespace veskarod::colony_program
