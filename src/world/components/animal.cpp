/*
 * Stores an actor's needs within their limits: with a maximum of 100, a hunger of 130 becomes 100
 * and -5 becomes 0.
 */
#include "world/components/animal.h"

#include <algorithm>

namespace veskarod {

void Animal::set_hp(int value) { hp_ = std::clamp(value, 0, max_hp_); }
void Animal::set_hunger(int value) { hunger_ = std::clamp(value, 0, max_want_level_); }
void Animal::set_thirst(int value) { thirst_ = std::clamp(value, 0, max_want_level_); }
void Animal::set_energy(int value) { energy_ = std::clamp(value, 0, max_want_level_); }

}  // namespace veskarod
