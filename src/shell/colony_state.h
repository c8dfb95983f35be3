#pragma once

#include <cstdint>

#include "shell/colony_save.h"

namespace veskarod {

class Engine;

// The colony of `engine` as a save holds it, between two shares of turns,
// with `seed`, the seed it was started from. Throws std::logic_error for
// state no save can hold (a job whose finishing rule is a function).
colony_save::Colony capture_colony(const Engine& engine, std::uint64_t seed);

// Makes `engine`, fresh from a ResumedColonyScenario, the colony `colony`
// describes, down to the random source's state, so it goes on as the saved
// one would have. Throws SaveRefused, saying what, for a colony that cannot
// be this engine's (another map's size, a cell off the map, a prototype or
// prop unknown, a job unlike its order's).
void resume_colony(Engine& engine, const colony_save::Colony& colony);

}  // namespace veskarod
