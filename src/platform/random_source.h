#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The program's one source of random numbers. The game never seeds it, so
// every run differs; tests seed it to get repeatable worlds. Take one draw per
// statement: the order of draws is part of the behaviour.
namespace veskarod::random_source {

// A uniform real number in [0, 1).
double uniform();

// A uniform integer in [low, high], both ends included.
int uniform_int(int low, int high);

void seed(std::uint64_t value);

// The generator's whole state as text, and the generator set back to a state
// so written: a colony kept and resumed draws on as it would have. Restoring
// throws std::invalid_argument, changing nothing, for text that is no state.
std::string state();
void restore_state(const std::string& text);

// Makes the next uniform() draws return these values, in order, before the
// generator takes over again: lets a test pin the exact draws of a step.
void script_uniform(std::vector<double> draws);

}  // namespace veskarod::random_source
